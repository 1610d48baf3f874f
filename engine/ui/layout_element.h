#pragma once
// How big a UI element would like to be. Text, images and layout groups
// report sizes; a LayoutElement component overrides them. Layout groups
// and content-size fitters ask through LayoutUtility.

#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/settings_watch.h"

namespace engine::ui {

/// Sizes in canvas units; a negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called before the widths (then the heights) are read, children first.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    /// Among the elements of one object the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
    /// True when something the reported sizes come from changed since the
    /// last call. Settings are plain fields, so the UI system asks every
    /// element before each pass and lays out again only where one changed;
    /// an element whose sizes can change in another way must report it here.
    virtual bool TakeLayoutChange() { return false; }
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    /// At least the minimum size.
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    /// True when a LayoutElement asks layout groups to leave the object alone.
    static bool IgnoresLayout(const RectTransform& rect);
};

/// Overrides the sizes the other elements of its object report.
class LayoutElement : public Component, public ILayoutElement {
public:
    /// Layout groups skip the object (it keeps its own place and size).
    bool ignoreLayout = false;
    float minWidthValue = -1;
    float minHeightValue = -1;
    float preferredWidthValue = -1;
    float preferredHeightValue = -1;
    float flexibleWidthValue = -1;
    float flexibleHeightValue = -1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return 1; }
    bool TakeLayoutChange() override;

private:
    struct Settings {
        bool ignoreLayout;
        float values[6];
        bool operator==(const Settings&) const = default;
    };
    SettingsWatch<Settings> watch_;
};

}  // namespace engine::ui
