/*
 * Makes gizmos, owns the list of placed ones, sells new ones and keeps the shop's cards up to
 * date. Creation is layered: GetNewGizmo builds and places one, CreateGizmo adds it to AllGizmos,
 * and CreateGizmoAndInitialize stamps and starts it; display-only pictures take the first layer
 * alone. AllGizmos is the shared state behind counts, prices, limits and the saved records, so
 * whatever is in it counts as placed. Events subscribed at cold boot refresh the cards and the
 * gizmos when coins, levels or the config change.
 */
#include "game/gizmos/gizmo_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_manager.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/core/game_layer.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/persistence/persistence_manager.h"
#include "game/time/time_manager.h"
#include "game/ui/text_typewriter.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kHintSecondsPerLetter = 0.03f;

// The layer is written to each object in the tree, since setting it on the top one alone would
// leave the parts below on their old layer.
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

// The object is looked up through the Ref only after the wait, so an effect that has been
// destroyed in the meantime is skipped. The time is real time, not game time.
engine::Routine DestroyAfter(engine::Ref<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (engine::GameObject* o = object.Get()) o->scene().Destroy(*o);
}

void DestroyChildren(engine::Transform& root) {
    // A copy of the list is walked, so that destroying a child cannot disturb the loop.
    std::vector<engine::Transform*> children = root.children();
    for (engine::Transform* child : children)
        root.gameObject().scene().Destroy(child->gameObject());
}

}  // namespace

// ---------------------------------------------------------------- cold boot

void GizmoManager::ColdBoot() {
    AddSwipeEvents();
    // The cards are built before the subscriptions, so the first event already finds a filled
    // list.
    ResetListItems();
    EventManager& events = *game->EventManager;
    events.onMergeCoinsChanged.Subscribe(this, &GizmoManager::UpdateListItems);
    events.onPlayerLevelChanged.Subscribe(this, &GizmoManager::UpdateListItems);
    events.onGizmoCardReceived.Subscribe(this, &GizmoManager::UpdateListItems);
    events.onGizmoUpgraded.Subscribe(this, &GizmoManager::UpdateGizmoListItemConfigs);
    events.onGizmoUpgraded.Subscribe(this, &GizmoManager::UpdateGizmos);
    events.onObjectUnlocked.Subscribe(this, &GizmoManager::UpdateGizmos);
    // Each card holds its own copy of a config row, so a new config needs new cards; refreshing
    // the old ones would go on showing the old rows.
    events.onConfigUpdated.Subscribe(this, &GizmoManager::ResetListItems);
    events.onConfigUpdated.Subscribe(this, &GizmoManager::UpdateGizmos);
    if (GizmoBoundsImage != nullptr) GizmoBoundsImage->SetActive(false);
}

// ---------------------------------------------------------------- making gizmos

engine::Transform* GizmoManager::ParentOf(GizmoType type) const {
    // A null result doubles as the sign that a kind cannot be made, and CanCreateGizmo relies on
    // it. A new kind needs a case here as well as a template.
    switch (type) {
        case GizmoType::Bumper:
        case GizmoType::Lazer:
        case GizmoType::DirectionalWall:
        case GizmoType::ArcSlicer:
        case GizmoType::EnergyBox:
        case GizmoType::Flywheel:
        case GizmoType::PulseLazer:
        case GizmoType::SonicPulse:
        case GizmoType::Seeker:
            return GizmoRoot;
        case GizmoType::SpeedPad:
        case GizmoType::Slide:
            return GizmoFloor;
        default:  // the fly trap, the beam and unknown numbers are never made
            return nullptr;
    }
}

bool GizmoManager::CanCreateGizmo(GizmoType type) const {
    auto found = GizmoTemplates.find(type);
    // The last test rejects an entry whose function is empty; calling one would throw.
    return ParentOf(type) != nullptr && found != GizmoTemplates.end() && found->second;
}

Gizmo* GizmoManager::GetNewGizmo(GizmoType type) {
    if (!CanCreateGizmo(type)) {
        engine::Log::Warning("Unhandled Gizmo Creation Type: " + EnumName(type));
        return nullptr;
    }
    engine::Transform* parent = ParentOf(type);
    Gizmo& gizmo = GizmoTemplates.at(type)(*parent);
    gizmo.Game = game;
    gizmo.GizmoManager = this;
    const float distance = engine::Random::Range(kMinAppearDistance, kMaxAppearDistance);
    // The distance scales a point inside the unit circle, so it is an upper bound and not the
    // final distance. A point 0.5 from the centre with a distance of 200 lands 100 units out.
    gizmo.SetRelativePosition(engine::Random::insideUnitCircle() * distance);
    gizmo.SetOrientation(0);
    gizmo.UpdateConfigs();
    return &gizmo;
}

// The gizmo is listed but neither stamped nor initialised; that is left to the caller, which may
// first have a saved state to put into it.
Gizmo* GizmoManager::CreateGizmo(GizmoType type) {
    Gizmo* gizmo = GetNewGizmo(type);
    if (gizmo == nullptr) {
        engine::Log::Warning("Null gizmo:" + EnumName(type));
        return nullptr;
    }
    AllGizmos.push_back(gizmo);
    return gizmo;
}

Gizmo* GizmoManager::CreateGizmoAndInitialize(GizmoType type) {
    Gizmo* gizmo = CreateGizmo(type);
    if (gizmo == nullptr) return nullptr;  // CreateGizmo logged it
    gizmo->CreationTime = game->TimeManager->TrustedGameTimestamp();
    gizmo->Initialize();
    if (AppearEffectTemplate && GizmoRoot != nullptr) {
        // The gizmo may lie under GizmoFloor while the effect is made under GizmoRoot, so its
        // world position is converted into GizmoRoot's own units.
        const engine::Vec2 at = GizmoRoot->InverseTransformPoint(gizmo->transform().position());
        engine::GameObject& effect = AppearEffectTemplate(*GizmoRoot, at);
        effect.name = AppearEffectName;
        StartRoutine(DestroyAfter(&effect, AppearEffectLifetime));
    }
    return gizmo;
}

Gizmo* GizmoManager::CreateDisplayOnlyGizmo(GizmoType gizmoType, engine::Transform& imageRoot) {
    engine::Vec2 scale{1, 1};
    // The new picture takes over the scale of the first child it replaces, so this has to be read
    // before the children are destroyed. An empty root gives a scale of 1.
    if (!imageRoot.children().empty()) scale = imageRoot.children().front()->localScale();
    DestroyChildren(imageRoot);
    Gizmo* gizmo = GetNewGizmo(gizmoType);
    if (gizmo == nullptr) return nullptr;
    SetLayerRecursively(gizmo->gameObject(), LayerOf(GameLayer::UI));
    gizmo->transform().SetParent(&imageRoot, false);
    gizmo->transform().SetLocalScale(scale);
    // This replaces the random place that GetNewGizmo chose with the centre of the picture.
    gizmo->SetRelativePosition({0, 0});
    // The flag is set before Initialize so that the gizmo starts up already knowing it is only a
    // picture. It never enters AllGizmos, so it raises no price and is not saved.
    gizmo->DisplayOnly = true;
    gizmo->Initialize();
    return gizmo;
}

// ---------------------------------------------------------------- queries

std::vector<Gizmo*> GizmoManager::GetGizmosInUniverse(GizmoType type) const {
    std::vector<Gizmo*> found;
    for (Gizmo* gizmo : AllGizmos)
        if (gizmo->Type() == type) found.push_back(gizmo);
    return found;
}

GizmoConfig GizmoManager::GetGizmoConfigByType(GizmoType gizmoType) const {
    if (game == nullptr || game->Config == nullptr) return {};
    const std::vector<GizmoConfig>& rows = game->Config->GizmoConfigList;
    for (const GizmoConfig& row : rows)
        if (row.GizmoType == gizmoType) return row;
    // A kind without a row gets the first row, which describes another kind. A caller that must
    // know the difference compares the GizmoType of the result, as GetPurchaseRefusal does.
    return rows.empty() ? GizmoConfig{} : rows.front();
}

std::vector<GizmoStateData> GizmoManager::GetGizmoStateData() const {
    std::vector<GizmoStateData> data;
    data.reserve(AllGizmos.size());
    for (const Gizmo* gizmo : AllGizmos) data.push_back(gizmo->GetStateData());
    return data;
}

// A position exactly on an edge counts as inside.
bool GizmoManager::IsInsideBounds(engine::Vec2 position) const {
    const engine::Rect& r = GizmoBoundsRect;
    return position.x >= r.xMin() && position.x <= r.xMax() && position.y >= r.yMin() &&
           position.y <= r.yMax();
}

// ---------------------------------------------------------------- buying

int32_t GizmoManager::GetGizmoCost(GizmoType type) const {
    const std::vector<int32_t> cost = GetGizmoConfigByType(type).Cost;
    // Without this return an empty list would make size() - 1 wrap round to a huge index.
    if (cost.empty()) return 0;
    const size_t count = GetGizmosInUniverse(type).size();
    return cost[std::min(count, cost.size() - 1)];
}

// The checks run in a fixed order and the first that fails gives the reason, so a locked kind is
// reported as locked even if the coins are short too. The price comes last because it depends on
// how many are placed.
std::string GizmoManager::GetPurchaseRefusal(GizmoType type) const {
    const GizmoConfig config = GetGizmoConfigByType(type);
    if (config.GizmoType != type || config.Cost.empty())
        return "no gizmo of kind " + EnumName(type) + " is for sale";
    if (!game->GizmoCollectionManager->IsUnlocked(type))
        return EnumName(type) + " is locked until player level " +
               std::to_string(config.UnlockPlayerLevel);
    const int32_t limit = game->GizmoCollectionManager->GetGizmoLevelConfig(type).MaxCount;
    const auto count = static_cast<int32_t>(GetGizmosInUniverse(type).size());
    if (limit > 0 && count >= limit)
        return EnumName(type) + " is at its limit of " + std::to_string(limit);
    const int32_t price = GetGizmoCost(type);
    if (game->MergeCoins() < price)
        return EnumName(type) + " costs " + std::to_string(price) + " Merge Coins, " +
               std::to_string(game->MergeCoins()) + " held";
    return {};
}

Gizmo* GizmoManager::PurchaseGizmo(GizmoType type, std::string* refusal) {
    std::string why = GetPurchaseRefusal(type);
    // GetPurchaseRefusal knows only the rules of the shop. Whether a parent and a template exist
    // is checked here, before anything is counted or paid, so a refused purchase changes nothing.
    if (why.empty() && !CanCreateGizmo(type))
        why = EnumName(type) + " cannot be made in this build";
    if (!why.empty()) {
        if (refusal != nullptr) *refusal = why;
        return nullptr;
    }
    // The price is fixed before the gizmo is made, because the new one raises the count. With
    // costs 10, 25 and 60 and one placed, this reads 25; after the creation it would read 60.
    const int32_t price = GetGizmoCost(type);
    game->PlayerData->Stats.GizmosPurchased += 1;
    // Listeners run before the coins are taken and before the gizmo exists, so they still see the
    // old balance and the old count.
    game->EventManager->onGizmoPurchased.Raise();
    game->AnalyticsManager->LogEvent(AnalyticsEvent::GizmoPurchased,
                                     {{"gizmo_type", EnumName(type)}, {"gizmo_cost", price}});
    engine::Audio::PlayCue("on-create-gizmo");
    game->SetMergeCoins(game->MergeCoins() - price);
    Gizmo* gizmo = CreateGizmoAndInitialize(type);
    // Saving comes last so that the payment and the new gizmo go into the same save.
    if (game->PersistenceManager != nullptr) game->PersistenceManager->SaveGame();
    return gizmo;
}

// ---------------------------------------------------------------- removing

void GizmoManager::Forget(const Gizmo& gizmo) {
    // The others keep their order, and a gizmo that is not in the list, such as a picture, changes
    // nothing. The object itself is not destroyed here.
    AllGizmos.erase(std::remove(AllGizmos.begin(), AllGizmos.end(), &gizmo), AllGizmos.end());
}

void GizmoManager::RemoveAllGizmos() {
    // Removing a gizmo drops it from AllGizmos through Forget, which would break a loop over that
    // list, so a copy is walked.
    std::vector<Gizmo*> placed = AllGizmos;
    for (Gizmo* gizmo : placed) gizmo->Remove();
}

void GizmoManager::ResetAfterPrestige() {
    RemoveAllGizmos();
    // The cards are rebuilt after the gizmos are gone, so their counts start from zero and their
    // prices from the first cost.
    ResetListItems();
}

// ---------------------------------------------------------------- holding one

void GizmoManager::OnDragStart(Gizmo& gizmo) {
    // The frame is switched before the UI is looked up, so it works without a UIManager; OnDrop
    // does the same.
    if (GizmoBoundsImage != nullptr) GizmoBoundsImage->SetActive(true);
    UIManager* ui = game->UIManager;
    if (ui == nullptr) return;
    ui->GizmoDraggingMode(true);
    // The upper centre text has no typewriter of its own in the HUD; the
    // first held gizmo gives it one.
    if (engine::ui::Text* text = ui->UpperCenterText) {
        auto* typewriter = text->gameObject().GetComponent<TextTypewriter>();
        if (typewriter == nullptr) typewriter = &text->gameObject().AddComponent<TextTypewriter>();
        typewriter->Text = text;
        typewriter->Type(gizmo.GizmoRotationHintText(), kHintSecondsPerLetter);
    }
}

void GizmoManager::OnDrop() {
    if (GizmoBoundsImage != nullptr) GizmoBoundsImage->SetActive(false);
    UIManager* ui = game->UIManager;
    if (ui == nullptr) return;
    ui->GizmoDraggingMode(false);
    if (ui->UpperCenterText != nullptr)
        if (auto* typewriter = ui->UpperCenterText->gameObject().GetComponent<TextTypewriter>())
            typewriter->Stop();
}

// ---------------------------------------------------------------- the zoom

void GizmoManager::ClearProjectiles() {
    // Not built yet: projectiles; nothing fires them in this build, so there is none to clear.
}

// Gizmos in other states are left alone, and paused ones go to Cooling whatever they were doing
// before the pause. The copy keeps the loop valid if a state change alters AllGizmos.
void GizmoManager::ResumePausedGizmos() {
    std::vector<Gizmo*> placed = AllGizmos;
    for (Gizmo* gizmo : placed)
        if (gizmo->State() == GizmoState::Paused) gizmo->SetState(GizmoState::Cooling);
}

// ---------------------------------------------------------------- the shop list

void GizmoManager::ResetListItems() {
    // The pointers are dropped before the cards are destroyed, so the list never names a dead
    // card. If the root, the template or the config is missing, it stays empty and the update at
    // the end has nothing to do.
    GizmoListItems.clear();
    if (GizmoListRoot != nullptr) DestroyChildren(*GizmoListRoot);
    if (GizmoListRoot != nullptr && GizmoListItemTemplate && game->Config != nullptr) {
        for (const GizmoConfig& row : game->Config->GizmoConfigList) {
            GizmoListItem& item = GizmoListItemTemplate(*GizmoListRoot);
            item.Game = game;
            item.GizmoManager = this;
            item.GizmoConfig = row;
            // The three fields above must be set by now, since the card's Initialize uses them to
            // make its picture and find its level row.
            if (GizmoListItemSteps.Initialize) GizmoListItemSteps.Initialize(item);
            GizmoListItems.push_back(&item);
        }
    }
    UpdateListItems();
}

void GizmoManager::UpdateListItems() {
    if (!GizmoListItemSteps.UpdateUI) return;
    for (GizmoListItem* item : GizmoListItems) GizmoListItemSteps.UpdateUI(*item);
}

void GizmoManager::UpdateGizmoListItemConfigs() {
    // The level rows are renewed before the cards are redrawn, because the limit shown on a card
    // comes from its stored row.
    if (GizmoListItemSteps.UpdateConfigs)
        for (GizmoListItem* item : GizmoListItems) GizmoListItemSteps.UpdateConfigs(*item);
    UpdateListItems();
}

void GizmoManager::UpdateGizmos() {
    // A copy is walked here too, so an update that adds or removes a gizmo does not upset the
    // loop.
    std::vector<Gizmo*> placed = AllGizmos;
    for (Gizmo* gizmo : placed) gizmo->OnUpdate();
}

}  // namespace game
