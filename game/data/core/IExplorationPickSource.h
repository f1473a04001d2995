#pragma once

namespace Game::Core {

// The node last picked on the exploration map. The run's exploration flow host implements it.
class IExplorationPickSource {
public:
    virtual ~IExplorationPickSource() = default;
    virtual int LastPickedWave() const = 0;  // -1 until the first pick
    virtual int LastPickedSlot() const = 0;  // -1 until the first pick

    // The first active pick source in the scene, or null.
    static const IExplorationPickSource* FindInScene();
};

}  // namespace Game::Core
