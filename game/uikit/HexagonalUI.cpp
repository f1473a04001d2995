/*
 * Computes a hexagonal grid in the layout passes: the input passes resolve the cells per line and
 * the circumradius and report the content size, SetLayoutHorizontal sizes the children, and
 * SetLayoutVertical positions them on both axes. Measuring and placing both derive from
 * RadiusInUse and ResolveEffectiveConstraintCount, which keeps them in step. On a screen aspect
 * change the layout is marked dirty only if the resolved count differs from the last one.
 */
#include "game/uikit/HexagonalUI.h"

#include <algorithm>
#include <cmath>

#include "game/uikit/ScreenAspectMonitor.h"
#include "game/uikit/ScreenAspectUtil.h"

namespace DRUV_UI {

// With a delta of -1, 3 cells become 2 from the threshold ratio upward, while 1 cell stays 1: a
// count below one could keep LineCount from finishing.
int HexagonalUI::ResolveEffectiveConstraintCount() const {
    int k = std::max(_constraintCount, 1);
    if (_adaptConstraintForWideAspect && ScreenAspectUtil::GetWidthOverHeight() >= _wideAspectThreshold)
        k = std::max(k + _wideAspectConstraintDelta, 1);
    return k;
}

float HexagonalUI::RadiusInUse() const {
    // The effective radius is 0 until a layout pass has resolved it, so earlier callers get the
    // configured one; the floor of 1 keeps cells from collapsing.
    const float r = _effectiveCircumradius > 0.0f ? _effectiveCircumradius : _circumradius;
    return std::max(r, 1.0f);
}

engine::Vector2 HexagonalUI::CellSize() const {
    const float c = 2.0f * RadiusInUse();
    return {c, c};
}

// Returns the largest of four candidate distances, not the smallest: with radius 50 and spacing
// 20, px is 95, py is 120 and the diagonals are about 112.4 and 129.1, so the result is 129.1.
float HexagonalUI::GetPrimaryNeighborPitch() const {
    const float r = RadiusInUse();
    const float px = _spacing.x + 1.5f * r;
    const float py = _spacing.y + 2.0f * r;
    const float diagonalA = std::sqrt(px * px + py * py / 4.0f);
    const float diagonalB = std::sqrt(py * py + px * px / 4.0f);
    return std::max({px, py, diagonalA, diagonalB});
}

int HexagonalUI::GetLineLength(int lineIndex) const {
    const int k = ResolveEffectiveConstraintCount();
    return (_alternateRowLength && (lineIndex % 2) == 1) ? k + 1 : k;
}

int HexagonalUI::LineCount(int childCount) const {
    if (childCount <= 0) return 0;
    // With 3 per line and alternation on, 8 children need 3 lines, as the places add up to 3, 7,
    // then 10.
    int lines = 0;
    int held = 0;
    while (held < childCount) held += GetLineLength(lines++);
    return lines;
}

float HexagonalUI::ContentWidth(int columns) const {
    if (columns <= 0) return 0.0f;
    const float c = 2.0f * RadiusInUse();
    const float a = _spacing.x + 0.75f * c;
    // Columns interlock by a quarter cell, so only the last one adds its remaining quarter: 3
    // columns of 100 with spacing 20 take 3 * 95 - 20 + 25 = 290.
    return std::max(0.0f, static_cast<float>(columns) * a - _spacing.x + 0.25f * c);
}

float HexagonalUI::ContentHeight(int rows) const {
    if (rows <= 0) return 0.0f;
    const float c = 2.0f * RadiusInUse();
    const float b = _spacing.y + c;
    // Without alternate lengths, neighbouring columns are staggered by half a pitch and need that
    // extra height.
    const float h = _alternateRowLength ? 0.0f : b / 2.0f;
    return std::max(0.0f, static_cast<float>(rows) * b - _spacing.y + h);
}

float HexagonalUI::CircumradiusFromInnerWidth(int columns, float innerWidth) const {
    if (columns <= 0 || innerWidth <= 0.0f) return _circumradius;
    const float d = 0.75f * static_cast<float>(columns) + 0.25f;
    if (d < 0.0001f) return _circumradius;
    // Solves ContentWidth for the radius: 290 of width for 3 columns at spacing 20 gives (290 -
    // 40) / 2.5 = 100, so a radius of 50.
    return std::max((innerWidth - _spacing.x * static_cast<float>(columns - 1)) / d, 0.0f) / 2.0f;
}

float HexagonalUI::CircumradiusFromInnerHeight(int rows, float innerHeight) const {
    const float denom = static_cast<float>(rows) + 0.5f;
    if (rows <= 0 || innerHeight <= 0.0f || denom < 0.0001f) return _circumradius;
    // The half-pitch stagger is always counted, as in ContentHeight without alternate lengths: 3
    // rows in 400 at spacing 20 give (400 - 50) / 3.5 = 100, so a radius of 50.
    return std::max((innerHeight - _spacing.y * (static_cast<float>(rows) - 0.5f)) / denom, 0.0f) / 2.0f;
}

float HexagonalUI::ClampCircumradius(float value) const {
    value = std::max(value, std::max(_minCircumradius, 1.0f));
    // The maximum is applied last, so it wins over a larger minimum; zero or less means no upper
    // limit.
    if (_maxCircumradius > 0.0f) value = std::min(value, _maxCircumradius);
    return value;
}

int HexagonalUI::Columns() const {
    return _startAxis == Axis::Vertical ? LineCount() : ResolveEffectiveConstraintCount() + Alt();
}

int HexagonalUI::Rows() const {
    return _startAxis == Axis::Vertical ? ResolveEffectiveConstraintCount() + Alt() : LineCount();
}

void HexagonalUI::ResolveEffectiveCircumradius() {
    _effectiveCircumradius = _circumradius;
    if (!_controlCellWidth && !_controlCellHeight) return;
    const engine::Rect r = rectTransform()->rect();
    const float w = std::max(r.width - static_cast<float>(padding_.horizontal()), 0.0f);
    const float h = std::max(r.height - static_cast<float>(padding_.vertical()), 0.0f);
    // Columns and Rows depend on the child and constraint counts, not on the radius, so the second
    // pass repeats the first value and leaves the loop.
    for (int pass = 0; pass < MaxDynamicSizeIterations; ++pass) {
        const float fromWidth = CircumradiusFromInnerWidth(Columns(), w);
        const float fromHeight = CircumradiusFromInnerHeight(Rows(), h);
        float candidate;
        // The smaller radius is the one that fits both the width and the height.
        if (_controlCellWidth && _controlCellHeight) candidate = std::min(fromWidth, fromHeight);
        else candidate = _controlCellWidth ? fromWidth : fromHeight;
        const float value = ClampCircumradius(candidate);
        const float previous = _effectiveCircumradius;
        _effectiveCircumradius = value;
        if (std::fabs(value - previous) < 0.001f) break;
    }
}

void HexagonalUI::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    _lastEffectiveConstraintCount = ResolveEffectiveConstraintCount();
    ResolveEffectiveCircumradius();
    const float total = std::max(ContentWidth(Columns()) + static_cast<float>(padding_.horizontal()), 0.0f);
    SetLayoutInputForAxis(total, total, -1.0f, 0);
}

void HexagonalUI::CalculateLayoutInputVertical() {
    _lastEffectiveConstraintCount = ResolveEffectiveConstraintCount();
    ResolveEffectiveCircumradius();
    const float total = std::max(ContentHeight(Rows()) + static_cast<float>(padding_.vertical()), 0.0f);
    SetLayoutInputForAxis(total, total, -1.0f, 1);
}

void HexagonalUI::SetLayoutHorizontal() {
    const engine::Vector2 cell = CellSize();
    for (engine::RectTransform* child : rectChildren_) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cell);
    }
}

void HexagonalUI::SetLayoutVertical() {
    if (rectChildren_.empty()) return;
    if (_startAxis == Axis::Horizontal) CalculateLayoutHorizontalFill();
    else CalculateLayoutVerticalFill();
}

void HexagonalUI::CalculateLayoutHorizontalFill() {
    const int k = ResolveEffectiveConstraintCount();
    const float c = 2.0f * RadiusInUse();
    const float a = _spacing.x + 0.75f * c;
    const float b = _spacing.y + c;
    const float x0 = GetStartOffset(0, ContentWidth(k + Alt()));
    const float y0 = GetStartOffset(1, ContentHeight(LineCount()));
    size_t index = 0;
    for (int line = 0; index < rectChildren_.size(); ++line) {
        const int length = GetLineLength(line);
        const float shift = (_alternateRowLength && length < k + Alt()) ? a / 2.0f : 0.0f;
        for (int j = 0; j < length && index < rectChildren_.size(); ++j, ++index) {
            // With equal lengths the stagger lies inside the line: cells 0, 2 and 4 move by half a
            // row pitch, the odd ones stay.
            const float zigzag = (!_alternateRowLength && j % 2 == 0) ? b / 2.0f : 0.0f;
            engine::RectTransform* child = rectChildren_[index];
            SetChildAlongAxis(child, 0, x0 + shift + a * static_cast<float>(j), c);
            SetChildAlongAxis(child, 1, y0 + b * static_cast<float>(line) + zigzag, c);
        }
    }
}

void HexagonalUI::CalculateLayoutVerticalFill() {
    const int k = ResolveEffectiveConstraintCount();
    const float c = 2.0f * RadiusInUse();
    const float a = _spacing.x + 0.75f * c;
    const float b = _spacing.y + c;
    const float x0 = GetStartOffset(0, ContentWidth(LineCount()));
    const float y0 = GetStartOffset(1, ContentHeight(k + Alt()));
    size_t index = 0;
    for (int line = 0; index < rectChildren_.size(); ++line) {
        const int length = GetLineLength(line);
        // Lines are columns here, so a short one moves along the vertical axis: at a pitch of 120,
        // column 0 starts at 60 and column 1 at 0.
        const float shift = (_alternateRowLength && length < k + Alt()) ? b / 2.0f : 0.0f;
        const float zigzag = (!_alternateRowLength && line % 2 == 0) ? b / 2.0f : 0.0f;
        for (int j = 0; j < length && index < rectChildren_.size(); ++j, ++index) {
            engine::RectTransform* child = rectChildren_[index];
            SetChildAlongAxis(child, 0, x0 + a * static_cast<float>(line), c);
            SetChildAlongAxis(child, 1, y0 + shift + b * static_cast<float>(j) + zigzag, c);
        }
    }
}

void HexagonalUI::RefreshLayoutIfEffectiveConstraintChanged() {
    if (!isActiveAndEnabled()) return;
    const int k = ResolveEffectiveConstraintCount();
    // A negative value means no count has been recorded yet, so this one becomes the baseline
    // without a new layout.
    if (_lastEffectiveConstraintCount < 0) {
        _lastEffectiveConstraintCount = k;
        return;
    }
    if (k != _lastEffectiveConstraintCount) {
        _lastEffectiveConstraintCount = k;
        SetDirty();
    }
}

void HexagonalUI::AddControllerInputs(engine::LayoutHash& h) const {
    LayoutGroup::AddControllerInputs(h);
    h.Add(_circumradius);
    h.Add(_spacing);
    h.Add(static_cast<int>(_startAxis));
    h.Add(_constraintCount);
    h.Add(_alternateRowLength);
    h.Add(_controlCellWidth);
    h.Add(_controlCellHeight);
    h.Add(_minCircumradius);
    h.Add(_maxCircumradius);
    h.Add(_adaptConstraintForWideAspect);
    h.Add(_wideAspectThreshold);
    h.Add(_wideAspectConstraintDelta);
    // The resolved count also depends on the screen ratio, which none of the fields above
    // reflects, so it is hashed as well.
    h.Add(ResolveEffectiveConstraintCount());
}

void HexagonalUI::HandleScreenAspectChanged(float, float) { RefreshLayoutIfEffectiveConstraintChanged(); }

void HexagonalUI::OnRectTransformDimensionsChange() {
    LayoutGroup::OnRectTransformDimensionsChange();
    RefreshLayoutIfEffectiveConstraintChanged();
}

void HexagonalUI::OnEnable() {
    LayoutGroup::OnEnable();
    ScreenAspectMonitor::EnsureInitialized();
    auto& ev = ScreenAspectMonitor::OnAspectChanged();
    // Dropping a leftover token keeps a repeated enable from leaving two handlers subscribed.
    if (_aspectToken) ev.Remove(_aspectToken);
    _aspectToken = ev.Add(this, [this](float p, float n) { HandleScreenAspectChanged(p, n); });
    _lastEffectiveConstraintCount = ResolveEffectiveConstraintCount();
    SetDirty();
}

void HexagonalUI::OnDisable() {
    if (_aspectToken) ScreenAspectMonitor::OnAspectChanged().Remove(_aspectToken);
    _aspectToken = 0;
    LayoutGroup::OnDisable();
}

}  // namespace DRUV_UI
