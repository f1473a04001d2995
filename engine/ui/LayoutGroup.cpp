/*
 * Computes the sizes that layout groups report upwards and places their children inside them, and
 * lets size fitters resize their own rectangle. Each axis, 0 for x and 1 for y, has a calculate
 * step that stores totals and a set step that moves or sizes children. The horizontal calculate
 * step comes first, since it gathers the children that the later steps walk. The vertical steps
 * expect the width to be final. The AddControllerInputs methods hash the settings a layout reads,
 * so a new setting has to be added there to trigger a new pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// Writes one component through the reference and leaves the other as it was.
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Axis3(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void LayoutGroup::OnEnable() {
    // The rebuilder is handed this object's own pointer, so OnDisable has to take it back out.
    LayoutRebuilder::RegisterController(this);
    SetDirty();
}
void LayoutGroup::OnDisable() { LayoutRebuilder::UnregisterController(this); }
void ContentSizeFitter::OnEnable() { LayoutRebuilder::RegisterController(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::UnregisterController(this); }
void ContentSizeFitter::SetHorizontalFit(FitMode v) {
    // Setting the same mode again marks no layout; the vertical setter works the same way.
    if (v == horizontalFit_) return;
    horizontalFit_ = v;
    NoteLayoutChange();
}
void ContentSizeFitter::SetVerticalFit(FitMode v) {
    if (v == verticalFit_) return;
    verticalFit_ = v;
    NoteLayoutChange();
}

void LayoutGroup::AddControllerInputs(LayoutHash& h) const {
    h.Add(padding_.left);
    h.Add(padding_.right);
    h.Add(padding_.top);
    h.Add(padding_.bottom);
    h.Add(static_cast<int>(childAlignment_));
    // Cleared by CalculateLayoutInputHorizontal, so raising it changes the hash even when no other
    // input did.
    h.Add(dirty_);
    // The hash depends on order, so swapping two differing children changes it. An inactive child
    // still adds its rectangle inputs but not its element sizes, which take no part in the layout.
    for (const Transform* child : transform()->children()) {
        LayoutUtility::AddRectInputs(h, child);
        if (child->gameObject()->activeInHierarchy()) LayoutUtility::AddElementInputs(h, child->gameObject());
    }
}

void HorizontalOrVerticalLayoutGroup::AddControllerInputs(LayoutHash& h) const {
    // The base part brings in padding, alignment and the children; without it, changes to those
    // would go unnoticed.
    LayoutGroup::AddControllerInputs(h);
    h.Add(spacing_);
    h.Add(childForceExpandWidth_);
    h.Add(childForceExpandHeight_);
    h.Add(childControlWidth_);
    h.Add(childControlHeight_);
    h.Add(childScaleWidth_);
    h.Add(childScaleHeight_);
    h.Add(reverseArrangement_);
}

void GridLayoutGroup::AddControllerInputs(LayoutHash& h) const {
    LayoutGroup::AddControllerInputs(h);
    h.Add(static_cast<int>(startCorner_));
    h.Add(static_cast<int>(startAxis_));
    h.Add(cellSize_);
    h.Add(spacing_);
    h.Add(static_cast<int>(constraint_));
    h.Add(constraintCount_);
}

void ContentSizeFitter::AddControllerInputs(LayoutHash& h) const {
    h.Add(static_cast<int>(horizontalFit_));
    h.Add(static_cast<int>(verticalFit_));
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch in sibling order, which is also the order of placement. The list holds
    // plain pointers that the later steps use as they are, so it must be gathered again after
    // children are added, removed or switched off.
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        auto* rt = RectTransform::Of(child);
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        if (!LayoutUtility::IgnoresLayout(rt->gameObject())) rectChildren_.push_back(rt);
    }
    dirty_ = false;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    // The alignment value counts through a 3 by 3 table row by row: 5 gives 5 % 3 = 2, so 1.0
    // across, and 5 / 3 = 1, so 0.5 down. 0 means left or top, 1 right or bottom.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge at which content of the given length begins. In a width of
// 300 with padding 10 on both sides, content of 100 leaves 180 over; centred, it starts at 10 + 90
// = 100. When the content is too long the surplus is negative, and any alignment but left or top
// moves the start back before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = Axis(rectTransform()->size(), axis);
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) const {
    if (!rect) return;
    // Both anchors go to the parent's top-left corner, so pos is measured from there and the size
    // delta equals the child's size.
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 ap = rect->anchoredPosition();
    const float size = Axis(rect->sizeDelta(), axis);
    const float pv = Axis(rect->pivot(), axis);
    // pos is the child's leading edge, while the anchored position is that of its pivot. With pos
    // 20, size 100, scale 1 and pivot 0.5, x becomes 70 and y becomes -70. y is negated because
    // pos grows downwards and the anchored position upwards. Scaling works around the pivot, so
    // the distance to it is scaled too.
    SetAxis(ap, axis, axis == 0 ? pos + size * pv * scaleFactor : -pos - size * (1.0f - pv) * scaleFactor);
    rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) const {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = rect->sizeDelta();
    // The size is stored unscaled; the scale factor enters only the position. The other axis keeps
    // its size and position, so the two passes don't disturb each other.
    SetAxis(sd, axis, size);
    rect->SetSizeDelta(sd);
    Vector2 ap = rect->anchoredPosition();
    const float pv = Axis(rect->pivot(), axis);
    SetAxis(ap, axis, axis == 0 ? pos + size * pv * scaleFactor : -pos - size * (1.0f - pv) * scaleFactor);
    rect->SetAnchoredPosition(ap);
}

// ---- horizontal / vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        // A child whose size is not controlled counts with its current size as both minimum and
        // preferred, so it neither shrinks nor grows.
        min = Axis(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    // Even an uncontrolled child gets a share of the spare space this way. Its cell grows, and
    // SetChildrenAlongAxis aligns the child within it.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

// Along the group's own direction child sizes add up; across it the largest one decides. Children
// 50 and 80 wide with spacing 10 and 20 of padding in total give 20 + 60 + 90 - 10 = 160 along,
// and 100 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for the axis across the group's direction: x in a vertical group, y in a horizontal
    // one.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? Axis3(child->localScale(), axis) : 1.0f;
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + spacing_;
            totalPreferred += preferred * scale + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        // The loop added a gap after each child, one more than there are gaps between them. An
        // empty group has none to take back and keeps just its padding.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above minimum, which the interpolation in SetChildrenAlongAxis relies
    // on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Uses the totals that CalcAlongAxis stored for the same axis, so that step has to run first with
// the same children and settings.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Axis(rectTransform()->size(), axis);
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    // Reversing changes only the order of placement: with 3 children, position 0 takes child 2.
    auto childAt = [&](int i) { return rectChildren_[static_cast<size_t>(reverseArrangement_ ? count - 1 - i : i)]; };
    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? Axis3(child->localScale(), axis) : 1.0f;
            // The upper bound is never below min, as std::clamp requires. With 180 inside the
            // padding, min 50 and preferred 100, a child gets 100, or 180 if it is flexible.
            const float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned in the cell: 100 wide in a cell of 180,
                // centred, it moves by 40.
                const float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Spare space goes either to the flexible children or, when there are none, to the alignment
    // of the whole row. A surplus of 140 over flexible sizes 1 and 3 gives 35 per unit, so 35 and
    // 105. GetStartOffset adds the padding itself, which is why it is taken off the total first.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink towards their minimum together: size 130 between
    // a minimum of 100 and a preferred 160 gives 0.5, so each sits halfway. Below the minimum the
    // factor stays 0 and the children run past the end. Equal totals would divide by zero, and
    // then 0 already gives the right size.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? Axis3(child->localScale(), axis) : 1.0f;
        float childSize = mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child smaller than
        // its cell still leaves the full cell behind it.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come before CalcAlongAxis, which walks the children gathered here.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Relies on the children gathered by the horizontal step.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to full columns: 7 children in 3 rows need 3. Taking off 0.001 keeps a float
        // error in an exact division such as 6 / 3 from adding a column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount_)) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // n cells have n - 1 gaps, so one spacing comes off: 4 columns of 100 with spacing 10 take 430
    // plus padding. The -1 leaves the flexible size unset.
    SetLayoutInputForAxis(static_cast<float>(padding_.horizontal()) + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          static_cast<float>(padding_.horizontal()) + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                          -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount_)) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The row count follows from the width, so the horizontal set step must have fixed it
        // before this runs.
        const float width = rectTransform()->size().x;
        // Adding one spacing makes up for the last cell having no gap after it: a width of 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
        // rounding down to 2.
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                                                       (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    // The horizontal pass only sets sizes. Positions on both axes wait for the vertical pass,
    // because the arrangement needs the final width and height together.
    if (axis == 0) {
        for (RectTransform* rt : rectChildren_) {
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetSizeDelta(cellSize_);
        }
        return;
    }
    // The clamps below use count as their upper bound, and std::clamp needs that to be at least 1.
    if (count == 0) return;
    const Vector2 size = rectTransform()->size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount_);
        // Whole-number division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount_);
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would let any number of cells fit, so the count becomes unlimited
        // instead of dividing by it; the clamps below bring it down to what the children need.
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.x - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.y - static_cast<float>(padding_.vertical()) + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // The low bit of the corner mirrors the columns and the next one the rows.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // The start axis is filled first, and actualX and actualY are the columns and rows really
    // used. With room for 4 by 5 and 7 children along x, that is 4 by 2.
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    // The extent of the used cells without padding, which GetStartOffset adds, so the block is
    // aligned as a whole.
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 4 cells per line, child 6 lands in column 2 of row 1 when filling along x, and in
        // column 1 at row 2 when filling along y.
        if (startAxis_ == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrored within the used cells rather than the available ones, so the aligned block
        // stays put: of 4 columns, 0 becomes 3.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* rt = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(rt, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        SetChildAlongAxis(rt, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

// ---- content size fitter ----

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    auto* rt = RectTransform::Of(transform());
    if (!rt) return;
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    // Leaves this axis to whatever else sets it.
    if (fit == FitMode::Unconstrained) return;
    // Reads the sizes offered on the fitter's own object, so a layout group there must have
    // calculated this axis before.
    const float value = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, value);
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

}  // namespace engine
