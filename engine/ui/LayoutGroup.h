/*
 * Arranges child rectangles by rows, columns or grid cells, and fits a rectangle to its own
 * content. LayoutRebuilder drives these types in a fixed order: horizontal input from children up
 * to parents, horizontal placement from parents down, then the same two steps for the vertical
 * axis. Widths are therefore settled before heights are measured. Sizes travel up through the
 * totals a LayoutGroup stores per axis (0 horizontal, 1 vertical), and positions travel down
 * through the child placement helpers. The groups' inline setters share SetField, so changing a
 * setting marks the group for another pass.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The defaulted equality is what lets SetField compare a whole padding and skip an unchanged one.
// With left 10 and right 5, horizontal() gives 15.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the layout groups: arranges the active children of its rectangle (those not
// ignoring layout), in sibling order, within the padding, aligned by childAlignment.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, public IRectDimensionsListener {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset v) { SetField(padding_, v); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor v) { SetField(childAlignment_, v); }

    // Gives null when the object's transform is not a RectTransform, so check the result before
    // using it.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Collects the children; derived groups then compute their totals.
    void CalculateLayoutInputHorizontal() override;
    // Redeclared pure so that a concrete group has to supply its vertical totals. When a pass
    // calls it, SetLayoutHorizontal has already run over the subtree, so heights may depend on
    // final widths.
    void CalculateLayoutInputVertical() override = 0;

    // These getters compute nothing. They return stored totals, so a parent gets current figures
    // only because a pass calculates children before parents.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    // Where several elements share an object, the highest priority wins for each size and a tie
    // takes the larger value. An element of priority 1 preferring 50 beats a group preferring 200,
    // unless some minimum on the object exceeds 50, which raises the result.
    int layoutPriority() const override { return 0; }

    // Marks the layout as needing a pass.
    void SetDirty() {
        dirty_ = true;
        NoteLayoutChange();
    }
    bool isDirty() const { return dirty_; }
    // Placement depends on the group's own rectangle, so a new size makes the last arrangement
    // stale even when no setting changed.
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnEnable() override;
    void OnDisable() override;
    // Padding, alignment, the dirty mark and every child's rectangle and layout elements.
    void AddControllerInputs(LayoutHash& hash) const override;

protected:
    // The axis indexes a two-entry array without a range check, so it must be 0 or 1.
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child on one axis from the top-left corner (anchors at the top-left).
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const { SetChildAlongAxisWithScale(rect, axis, pos, 1.0f); }
    // Mind the fourth argument: here it is a size, but in the four-argument
    // SetChildAlongAxisWithScale it is a scale factor. A call with position 10 and size 50
    // forwards 10, 50 and a scale of 1.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
        SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
    }
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) const;
    // Sets a setting; a change marks the layout.
    template <class T>
    void SetField(T& field, const T& value) {
        // Returning early keeps a repeated assignment from requesting a pass. The new value is
        // stored before SetDirty, so whatever reacts to the mark already sees it.
        if (field == value) return;
        field = value;
        SetDirty();
    }

    // Non-owning pointers, gathered in the horizontal input step and then used by the later steps
    // of the pass.
    std::vector<RectTransform*> rectChildren_;
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    // Starts true, so a new group counts as needing a layout before any setter is called.
    bool dirty_ = true;

private:
    // Private, so derived groups write them through SetLayoutInputForAxis. The initial 0 still
    // counts as a real size when elements are combined; only negative values are skipped there.
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Shared arrangement of the horizontal and vertical groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { SetField(spacing_, v); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { SetField(childForceExpandWidth_, v); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { SetField(childForceExpandHeight_, v); }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { SetField(childControlWidth_, v); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { SetField(childControlHeight_, v); }
    bool childScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool v) { SetField(childScaleWidth_, v); }
    bool childScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool v) { SetField(childScaleHeight_, v); }
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) { SetField(reverseArrangement_, v); }
    // Children keep their own sizes: neither controlled nor expanded on either axis.
    void LeaveChildSizesAlone() {
        // Each call marks the layout only if its flag really changes. On a new group all four
        // start true, so all four change; the child scale flags are left alone.
        SetChildControlWidth(false);
        SetChildControlHeight(false);
        SetChildForceExpandWidth(false);
        SetChildForceExpandHeight(false);
    }

    void AddControllerInputs(LayoutHash& hash) const override;

protected:
    // The axis being handled and the stacking direction are separate because a group is laid out
    // on both axes. With isVertical true, axis 1 runs along the stack and axis 0 across it.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Cells of one size in rows or columns.
class GridLayoutGroup : public LayoutGroup {
public:
    // The values split into two parts: the remainder by 2 is 1 for the right side, and the
    // quotient by 2 is 1 for the lower side. LowerRight, 3, gives 1 and 1. Keep the numbering if
    // corners are added or reordered.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    // The values match the axis indices used for the stored totals.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { SetField(startCorner_, v); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { SetField(startAxis_, v); }
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SetField(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetField(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint v) { SetField(constraint_, v); }
    int constraintCount() const { return constraintCount_; }
    // A new count marks the layout even while the constraint is Flexible, since SetField compares
    // only this one field.
    void SetConstraintCount(int v) { SetField(constraintCount_, v); }

    void AddControllerInputs(LayoutHash& hash) const override;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to the minimum or preferred size of its layout content.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode v);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode v);

    // A self controller is put at the front of its object's controller list, so the fitter sizes
    // the rectangle before a group on the same object places children inside it.
    void SetLayoutHorizontal() override;
    // Runs after vertical input has been calculated against the widths already set, so a fitted
    // height can follow from a fitted width.
    void SetLayoutVertical() override;
    void AddControllerInputs(LayoutHash& hash) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);

    // Each axis has its own mode, so height can be fitted while width stays unconstrained.
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
