#pragma once
// The one dialog through which the game sells a single reward or a skip: a
// description and up to three ways to accept (Gems, Merge Coins, a rewarded
// video). The caller hears the outcome through the offer's callbacks: the
// reward (true once paid or watched) and the close (true when accepted).

#include <functional>
#include <optional>
#include <string>

#include "game/ads/ad_placement.h"
#include "game/ui/base_dialog.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class OfferDialog : public BaseDialog {
public:
    /// What is offered and how it may be paid; every function is asked anew
    /// each time the dialog refreshes or is paid.
    struct Offer {
        game::AdPlacement AdPlacement{};
        std::string OfferDescription;
        /// Prices; absent or 0: that way is not offered.
        std::function<int()> GemCost;
        std::function<int()> MergeCoinCost;
        std::function<void(bool)> OnRewardedCallback;
        std::function<void(bool)> OnClosedCallback;
        /// Whether the video is offered; absent means yes.
        std::function<bool()> AllowAdView;
        /// Whether the offer still stands (a charge that finished meanwhile
        /// leaves nothing to skip); absent means always. An offer that
        /// lapses while shown closes the dialog, unaccepted.
        std::function<bool()> IsStillValid;
    };

    /// Frames between two refreshes while shown.
    static constexpr int kUpdateFrames = 30;

    // Set with the scene (any may be null).
    engine::ui::Text* OfferDescription = nullptr;
    engine::ui::Text* GemButtonText = nullptr;
    engine::ui::Text* MergeCoinButtonText = nullptr;
    engine::ui::Button* AcceptWithAdButton = nullptr;
    engine::ui::Button* AcceptWithGemsButton = nullptr;
    engine::ui::Button* AcceptWithMergeCoinsButton = nullptr;
    /// Closes without accepting.
    engine::ui::Button* CancelButton = nullptr;

    using BaseDialog::Show;
    void ColdBoot() override;
    void Show(const Offer& offer);
    void Update() override;
    /// The back key cancels.
    bool OnBack() override;

    void UpdateDialog();
    void UpdateGemPurchaseButton();
    void UpdateMergeCoinsButton();
    void Cancel();
    void OnAcceptWithGems();
    void OnAcceptWithMergeCoins();
    void OnAcceptWithAd();
    void OnOfferRewarded(bool success);
    void OnOfferClosed(bool success);
    void OnVideoAvailabilityChanged();
    bool AllowAdView() const;

    /// The offer shown, if any.
    const std::optional<Offer>& CurrentOffer() const { return offer; }

private:
    int GemCost() const;
    int MergeCoinCost() const;
    /// Closes unaccepted when the offer has lapsed; true if it did.
    bool CloseIfLapsed();

    std::optional<Offer> offer;
    /// A video is playing for this offer: its answer decides.
    bool waitingForAd = false;
};

}  // namespace game
