/*
 * Keeps the configured grid apart from the resolved one: setters change the configuration through
 * SetField, while the layout passes write the effective circumradius and the last seen constraint
 * count. The measuring methods use the resolved radius once there is one and the configured radius
 * before that. The constraint count is worked out anew on each call, because it depends on the
 * current screen ratio.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/LayoutGroup.h"

namespace DRUV_UI {

// Layout group placing its children as cells of a hexagonal grid: lines of K cells,
// neighbouring cells interlocked by three quarters of a cell, alternate lines one longer and
// shifted by half a pitch. One cell fewer per line on wide screens.
class HexagonalUI : public engine::LayoutGroup {
public:
    // The direction in which a line runs: Horizontal makes lines rows, Vertical makes them
    // columns, which swaps what Columns and Rows count.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    static constexpr int MaxDynamicSizeIterations = 8;

    float Circumradius() const { return _circumradius; }
    void SetCircumradius(float v) { SetField(_circumradius, v); }
    engine::Vector2 Spacing() const { return _spacing; }
    void SetSpacing(engine::Vector2 v) { SetField(_spacing, v); }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis v) { SetField(_startAxis, v); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int v) { SetField(_constraintCount, v < 1 ? 1 : v); }
    bool AlternateRowLength() const { return _alternateRowLength; }
    void SetAlternateRowLength(bool v) { SetField(_alternateRowLength, v); }
    bool ControlCellWidth() const { return _controlCellWidth; }
    void SetControlCellWidth(bool v) { SetField(_controlCellWidth, v); }
    bool ControlCellHeight() const { return _controlCellHeight; }
    void SetControlCellHeight(bool v) { SetField(_controlCellHeight, v); }
    bool AdaptConstraintForWideAspect() const { return _adaptConstraintForWideAspect; }
    void SetAdaptConstraintForWideAspect(bool v) { SetField(_adaptConstraintForWideAspect, v); }
    float WideAspectThreshold() const { return _wideAspectThreshold; }
    void SetWideAspectThreshold(float v) { SetField(_wideAspectThreshold, v < 0.01f ? 0.01f : v); }
    int WideAspectConstraintDelta() const { return _wideAspectConstraintDelta; }
    void SetWideAspectConstraintDelta(int v) { SetField(_wideAspectConstraintDelta, v); }
    float MinCircumradius() const { return _minCircumradius; }
    void SetMinCircumradius(float v) { SetField(_minCircumradius, v); }
    float MaxCircumradius() const { return _maxCircumradius; }
    void SetMaxCircumradius(float v) { SetField(_maxCircumradius, v); }
    // Unlike RadiusInUse this has no fallback, so it reads 0 before the first layout pass.
    float EffectiveCircumradius() const { return _effectiveCircumradius; }
    int EffectiveConstraintCount() const { return ResolveEffectiveConstraintCount(); }

    float GetPrimaryNeighborPitch() const;
    engine::Vector2 CellSize() const;
    int LineCount() const { return LineCount(static_cast<int>(rectChildren_.size())); }
    int LineCount(int childCount) const;
    int GetLineLength(int lineIndex) const;
    // A count of 3 with alternation gives 4, even while there are too few children to reach a
    // longer line.
    int MaxLineLength() const { return ResolveEffectiveConstraintCount() + (_alternateRowLength ? 1 : 0); }
    float ContentWidth(int columns) const;
    float ContentHeight(int rows) const;
    float CircumradiusFromInnerWidth(int columns, float innerWidth) const;
    float CircumradiusFromInnerHeight(int rows, float innerHeight) const;
    float ClampCircumradius(float value) const;
    void ResolveEffectiveCircumradius();
    void CacheEffectiveConstraintCount() { _lastEffectiveConstraintCount = ResolveEffectiveConstraintCount(); }
    void RefreshLayoutIfEffectiveConstraintChanged();
    void HandleScreenAspectChanged(float previous, float next);

    // Layout passes.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override;
    void AddControllerInputs(engine::LayoutHash& hash) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _circumradius = 50.0f;
    engine::Vector2 _spacing{20.0f, 20.0f};
    Axis _startAxis = Axis::Horizontal;
    int _constraintCount = 3;
    bool _alternateRowLength = true;
    bool _controlCellWidth = false;
    bool _controlCellHeight = false;
    // Both limits act only on a radius fitted to the rect; with width and height control off,
    // _circumradius is used without them.
    float _minCircumradius = 8.0f;
    // Zero leaves the fitted radius without an upper limit.
    float _maxCircumradius = 0.0f;
    bool _adaptConstraintForWideAspect = true;
    // Compared with width over height: 1080 by 1920 gives 0.5625 and keeps the full count, 3 by 4
    // gives 0.75 and applies the delta.
    float _wideAspectThreshold = 0.65f;
    int _wideAspectConstraintDelta = -1;

    int ResolveEffectiveConstraintCount() const;
    float RadiusInUse() const;
    // The extra cell that odd lines hold, as 0 or 1 so that it can be added to a count.
    int Alt() const { return _alternateRowLength ? 1 : 0; }
    int Columns() const;
    int Rows() const;
    void CalculateLayoutHorizontalFill();
    void CalculateLayoutVerticalFill();

    float _effectiveCircumradius = 0.0f;
    // Compared on aspect and size changes to tell whether the lines need new lengths; -1 until a
    // count is first recorded.
    int _lastEffectiveConstraintCount = -1;
    // Zero means not subscribed.
    engine::Event<float, float>::Token _aspectToken = 0;
};

}  // namespace DRUV_UI
