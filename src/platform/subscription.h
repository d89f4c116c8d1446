#pragma once
// Listeners of a store and the subscriptions that keep them registered.
// A subscription ends when it goes or is reset, and outlives its store
// without harm: either side may go first. Every store of the player's data
// announces its changes through one of these lists.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace numpick {

class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : registry_(std::move(other.registry_)),
          id_(std::exchange(other.id_, 0))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            registry_ = std::move(other.registry_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset()
    {
        if (auto registry = registry_.lock())
            registry->remove(id_);
        registry_.reset();
        id_ = 0;
    }

private:
    template <class> friend class Listeners;
    struct Registry {
        virtual ~Registry() = default;
        virtual void remove(std::uint64_t id) = 0;
    };
    Subscription(std::weak_ptr<Registry> registry, std::uint64_t id) : registry_(std::move(registry)), id_(id) { }

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

template <class Change> class Listeners {
public:
    using Listener = std::function<void(const Change&)>;

    [[nodiscard]] Subscription add(Listener listener)
    {
        const std::uint64_t id = registry_->nextId++;
        registry_->all.emplace_back(id, std::move(listener));
        return Subscription(registry_, id);
    }

    // Each list's listeners, and the subscriptions that keep them, belong
    // to the other from now on: the views of one store follow another one
    // in its place (the stores of the lottery switched to).
    void swap(Listeners& other) noexcept { registry_.swap(other.registry_); }

    // In the order they subscribed. A listener may subscribe or unsubscribe
    // others while it runs: each is looked up again before it is called.
    void announce(const Change& change) const
    {
        std::vector<std::uint64_t> ids;
        for (const auto& l : registry_->all)
            ids.push_back(l.first);
        for (std::uint64_t id : ids) {
            const auto& all = registry_->all;
            const auto it = std::find_if(all.begin(), all.end(), [id](const auto& l) { return l.first == id; });
            if (it == all.end())
                continue;
            Listener copy = it->second;
            copy(change);
        }
    }

private:
    struct Entries : Subscription::Registry {
        std::uint64_t nextId = 1;
        std::vector<std::pair<std::uint64_t, Listener>> all;
        void remove(std::uint64_t id) override
        {
            all.erase(std::remove_if(all.begin(), all.end(), [id](const auto& l) { return l.first == id; }), all.end());
        }
    };
    std::shared_ptr<Entries> registry_ = std::make_shared<Entries>();
};

} // namespace numpick
