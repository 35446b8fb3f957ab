#pragma once
// The feeding activity runs all three of its variants (milk bottle, cereal bowl, fruit) in
// one play: the level screen starts a random one and marks it in `p3_select`; each variant,
// when finished, either unfolds the panel as the activity's completion signal or shows its
// next button, which leads on to the first variant not yet shown in the order milk,
// cereal, fruit. Every variant uses these two functions, so the rule lives in one place.

class SettingPanal;

namespace FeedingHandOver {

/// How many of the three variants are marked in `p3_select` (counted afresh each call).
int VariantsDone();

/// A variant has just been finished. With all three done, unfolds `panel` as the completion
/// signal and raises "Completlevel" from 2 to 3 (any other value stays) and returns true;
/// otherwise returns false and the scene shows its next button.
bool FinishVariant(SettingPanal* panel);

/// The next button's hand-over: marks the first variant not yet done (milk, cereal, fruit)
/// and replaces the running scene with a new instance of it. Does nothing when all three
/// are marked.
void ShowNextVariant();

}  // namespace FeedingHandOver
