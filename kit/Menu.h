#pragma once

namespace tarnwick
{
struct Menu
{
    // Marks a processor that works with the kit's menu bar.
    class Listener
    {
    public:
        virtual ~Listener() = default;
    };
};
} // namespace tarnwick
