#pragma once
// A touch-enabled layer that counts the touches reaching it, for tests that check what a
// menu or scroll view lets through to the scene's own handler.

#include <vector>

#include "scene/Layer.h"

namespace test {

class TouchCountingLayer : public eng::Layer {
public:
    static TouchCountingLayer* make() {
        auto* layer = new TouchCountingLayer();
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override { ++began; }
    void onTouchesMoved(const std::vector<eng::Touch*>&) override { ++moved; }
    void onTouchesEnded(const std::vector<eng::Touch*>&) override { ++ended; }

    int began = 0;
    int moved = 0;
    int ended = 0;
};

}  // namespace test
