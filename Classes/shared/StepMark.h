#pragma once
// The mark of a finished step, which the scenes keep per step: open, done, and counted
// once the completion that needs every step has run (so it runs only once).

enum StepMark : int {
    StepOpen = 0,     ///< not done yet
    StepDone = 1,     ///< done; the completion check still has to count it
    StepCounted = 2,  ///< the completion has run
};
