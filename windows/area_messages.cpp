// SPDX-License-Identifier: MIT
#include "area_messages.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

// Keeps one record per channel and derives the area's description from those that show. A record
// starts showing in post and stops in end, which withdraw and the record's timer share; both keep
// shown_ and cornerShown_ in step, then call describe and emit changed. describe and cornerTexts
// read the records in the order byImportance gives.
struct AreaMessages::Channel {
    Place place;
    QString text;
    Priority priority = Priority::Passing;
    long long order = 0;
    bool shown = false;
    QTimer timer;
};

AreaMessages::AreaMessages(QWidget& area) : QObject(&area), area_(area) {}

AreaMessages::~AreaMessages() = default;

int AreaMessages::addChannel(Place place) {
    auto channel = std::make_unique<Channel>();
    channel->place = place;
    channel->timer.setSingleShot(true);
    // The record lives on the heap, so this pointer stays valid when channels_ grows and moves its
    // unique_ptrs.
    Channel* held = channel.get();
    connect(&channel->timer, &QTimer::timeout, this, [this, held] { end(*held); });
    channels_.push_back(std::move(channel));
    return int(channels_.size()) - 1;
}

void AreaMessages::post(int channel, const QString& text, Priority priority, int lifetimeMs) {
    Channel& c = *channels_.at(std::size_t(channel));
    if (!c.shown) {
        if (shown_ == 0) {
            // Saved only as the count leaves zero, before describe overwrites it; later it would
            // hold a message's text.
            ownDescription_ = area_.accessibleDescription();
        }
        ++shown_;
        cornerShown_ += c.place == Place::Corner;
        c.shown = true;
    }
    c.text = text;
    c.priority = priority;
    c.order = ++posts_;
    if (lifetimeMs > 0) {
        c.timer.start(lifetimeMs);
    } else {
        // A timer left from an earlier post on this channel would otherwise end the new message.
        c.timer.stop();
    }
    describe();
    emit changed(channel, c.place);
}

void AreaMessages::withdraw(int channel) {
    end(*channels_.at(std::size_t(channel)));
}

void AreaMessages::end(Channel& c) {
    c.timer.stop();
    if (!c.shown) {
        return;
    }
    c.shown = false;
    --shown_;
    cornerShown_ -= c.place == Place::Corner;
    describe();
    // The signal carries the channel's number, which is its index, so it is looked up by address.
    const auto at = std::find_if(channels_.begin(), channels_.end(),
                                 [&c](const auto& held) { return held.get() == &c; });
    emit changed(int(at - channels_.begin()), c.place);
}

bool AreaMessages::shows(int channel) const {
    return channels_.at(std::size_t(channel))->shown;
}

std::vector<const AreaMessages::Channel*> AreaMessages::byImportance(bool cornerOnly) const {
    std::vector<const Channel*> shown;
    for (const auto& c : channels_) {
        if (c->shown && (!cornerOnly || c->place == Place::Corner)) {
            shown.push_back(c.get());
        }
    }
    std::sort(shown.begin(), shown.end(), [](const Channel* a, const Channel* b) {
        // A Note from post 1 comes before an Instruction from post 2; of two Notes from posts 3
        // and 5, 5 comes first.
        return a->priority != b->priority ? a->priority > b->priority : a->order > b->order;
    });
    return shown;
}

std::vector<QString> AreaMessages::cornerTexts() const {
    std::vector<QString> texts;
    for (const Channel* c : byImportance(true)) {
        texts.push_back(c->text);
    }
    return texts;
}

void AreaMessages::describe() {
    const auto shown = byImportance(false);
    const QString text = shown.empty() ? ownDescription_ : shown.front()->text;
    // A change that leaves the top text as it was is not announced again.
    if (text == area_.accessibleDescription()) {
        return;
    }
    // The widget tells assistive technology of its changed description;
    // from Qt 6.8 on, a new message is also announced at once.
    area_.setAccessibleDescription(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!shown.empty()) {
        QAccessibleAnnouncementEvent announcement(&area_, text);
        QAccessible::updateAccessibility(&announcement);
    }
#endif
}
