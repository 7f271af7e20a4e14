#pragma once

// The results page's sizes at the window's default size, in points.
namespace SVResultsGeometry {

constexpr int kPageWidth = 896;
constexpr int kPageHeight = 586;
constexpr int kTopBarHeight = 40;
constexpr int kContentHeight = 483;
// The filter editor's bar, above the found files.
constexpr int kEditorHeight = 29;
constexpr int kBottomBarHeight = kPageHeight - kTopBarHeight - kContentHeight;
// The tree starts at the narrowest its divider allows (a fifth of the window): the list needs
// the room for its dates and names.
constexpr int kTreeWidth = kPageWidth / 5 + 1;
constexpr int kSegmentWidth = 36;
constexpr int kSegmentHeight = 24;

} // namespace SVResultsGeometry
