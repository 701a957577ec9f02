// SPDX-License-Identifier: MIT
#include "x11_drop_reader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "picture_reader.h"

namespace {

using Clock = std::chrono::steady_clock;

// The 0 has the server create a name it does not know yet, so XCB_NONE comes back only when the
// request fails. Each call waits for its answer, which makes it one round trip to the server.
xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_NONE};
    std::free(reply);
    return found;
}

void sendClientMessage(xcb_connection_t* connection, xcb_window_t to, xcb_atom_t type,
                       std::uint32_t d0, std::uint32_t d1 = 0, std::uint32_t d2 = 0) {
    // The braces zero the whole message, so the two data words not set below go out as 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    // Waited for: a connection closed right after it can lose a message
    // that was only flushed.
    std::free(xcb_request_check(connection,
                                xcb_send_event_checked(connection, 0, to, XCB_EVENT_MASK_NO_EVENT,
                                                       reinterpret_cast<const char*>(&message))));
}

// One drop's data, asked for on a connection of its own: the selection
// conversion of the drag protocol, with the incremental transfer that large
// data comes in.
class SelectionRead {
public:
    // Borrows all three and releases none of them: the connection is closed by readDrop, the
    // cancel descriptor by the owner of the thread.
    SelectionRead(xcb_connection_t* connection, int cancel, xcb_window_t window)
        : connection_(connection), cancel_(cancel), window_(window) {}

    // Tells a cancelled read from a timeout or a broken connection, since next() returns nullptr
    // for all of them.
    bool cancelled() const { return cancelled_; }

    // The next event that `wanted` takes; nullptr when `deadline` passed, the
    // read was cancelled or the connection broke.
    template <typename Wanted>
    xcb_generic_event_t* next(Clock::time_point deadline, Wanted wanted) {
        // The queue is emptied before each poll: xcb may already have taken events off the socket
        // while it waited for a reply, and poll would not wake for those. An event already queued
        // is therefore returned even when the deadline has just passed.
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if (wanted(event)) {
                    // The event now belongs to the caller, who must free it; those not wanted are
                    // freed here and lost to later calls.
                    return event;
                }
                std::free(event);
            }
            // Worked out anew on each round, so that unrelated events do not extend the wait. Less
            // than a whole millisecond left counts as passed.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (xcb_connection_has_error(connection_) != 0 || left.count() <= 0) {
                return nullptr;
            }
            pollfd waits[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                               {cancel_, POLLIN, 0}};
            // A timeout or an interrupted poll only goes round again, where the checks above
            // decide. Nothing reads the cancel descriptor, so it stays readable once written and a
            // cancellation made before this wait is still noticed.
            if (::poll(waits, 2, int(left.count())) > 0 && waits[1].revents != 0) {
                cancelled_ = true;
                return nullptr;
            }
        }
    }

    // The whole value of `property` on the window, which is then deleted;
    // `incremental` tells that it announces a transfer in parts instead.
    // nullopt when it cannot be read or exceeds `most` bytes.
    std::optional<QByteArray> take(xcb_atom_t property, xcb_atom_t incr, qint64 most,
                                   bool& incremental) {
        QByteArray bytes;
        std::uint32_t offset = 0;
        bool tooLarge = false;
        for (;;) {
            // The offset and the length asked for count units of 4 bytes, so one reply brings at
            // most 4 MiB. A value of 6 MiB takes two rounds: 4 MiB with 2 MiB left after it, then
            // the rest from offset 1048576.
            xcb_get_property_reply_t* reply =
                xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 0, window_, property,
                                                        XCB_GET_PROPERTY_TYPE_ANY, offset, 1 << 20),
                                       nullptr);
            if (reply == nullptr) {
                return std::nullopt;
            }
            incremental = reply->type == incr;
            const int length = xcb_get_property_value_length(reply);
            const std::uint32_t after = reply->bytes_after;
            if (!incremental) {
                // What is gathered, this piece and what remains make up the full size, so a value
                // over the limit is already refused at its first reply, before the rest is
                // fetched.
                tooLarge = qint64{bytes.size()} + length + after > most;
                if (!tooLarge) {
                    bytes.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
                }
            }
            std::free(reply);
            if (incremental || tooLarge || after == 0) {
                break;
            }
            // Exact, because a reply that leaves bytes behind it is full and its length a multiple
            // of 4.
            offset += std::uint32_t(length) / 4;
        }
        // Deleting is part of the protocol, not just tidying: it tells the sender to begin a
        // transfer in parts, or to store the next part. The flush is needed because the caller
        // next waits for events, and an unsent request would leave both sides waiting.
        xcb_delete_property(connection_, window_, property);
        xcb_flush(connection_);
        if (tooLarge) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    xcb_connection_t* connection_;
    int cancel_;
    xcb_window_t window_;
    bool cancelled_ = false;
};

// The drop as its message describes it. The thread works on a copy, so a later drag cannot change
// it.
struct DropMessage {
    xcb_window_t source = 0;
    xcb_window_t target = 0;
    xcb_timestamp_t time = 0;
    QByteArray type;
};

// Asks the dragging program for the drop's data in the one type, within the
// time limit (from its last sign of life), and tells it the drop is done.
// `picture` gets the picture or the reason; false when cancelled.
bool readDrop(const DropMessage& drop, int cancel, DroppedPicture& picture) {
    picture.imageOffered = true;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        picture.error =
            QCoreApplication::translate("vardelk", "The program that offered it sent nothing.");
        return true;
    }
    const xcb_atom_t selection = atom(connection, "XdndSelection");
    const xcb_atom_t finished = atom(connection, "XdndFinished");
    const xcb_atom_t copy = atom(connection, "XdndActionCopy");
    const xcb_atom_t incr = atom(connection, "INCR");
    const xcb_atom_t target = atom(connection, drop.type);
    const xcb_atom_t property = atom(connection, "VARDELK_DROP");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // A window of this connection for the answer to be stored on. It is never mapped, so nothing
    // shows on the screen. Property changes are selected at its creation, before the request goes
    // out, because the parts of an incremental transfer are announced by them alone.
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // Asks the owner of the drag selection to store the data in `property` on the window. The time
    // is the one the drop message carried, by which the owner can tell which drag is meant.
    xcb_convert_selection(connection, window, selection, target, property, drop.time);
    xcb_flush(connection);

    SelectionRead read(connection, cancel, window);
    // Called afresh for each wait, so the limit applies to each silence and not to the whole
    // transfer: parts that come after 4, 8 and 12 seconds are all accepted.
    const auto limit = [] {
        return Clock::now() + std::chrono::milliseconds(X11DropReader::kAnswerMilliseconds);
    };
    // Widened before multiplying: 2048 MB is 2147483648 bytes, one more than an int holds.
    const qint64 most = qint64{pictureMemoryLimit()} * 1024 * 1024;
    std::optional<QByteArray> bytes;
    bool answered = false;
    if (xcb_generic_event_t* event = read.next(limit(), [](xcb_generic_event_t* e) {
            // The top bit marks events sent by another client, as the selection owner's answer is;
            // without the mask it would not be recognised.
            return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        })) {
        answered = true;
        // An owner that cannot supply the type answers with no property. That becomes empty data
        // below, and so the message that nothing was sent, not a timeout.
        const bool sent =
            reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_NONE;
        std::free(event);
        bool incremental = false;
        bytes = sent ? read.take(property, incr, most, incremental) : QByteArray();
        // In parts: each new value of the property is the next part, an empty
        // one the end.
        const auto newPart = [&](xcb_generic_event_t* e) {
            // The field is read before the type is checked, but counts only when the type matches.
            // Requiring a new value leaves out the notices caused by take() deleting the property.
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(e);
            return (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->atom == property &&
                   change->state == XCB_PROPERTY_NEW_VALUE;
        };
        if (bytes && incremental) {
            QByteArray whole;
            for (;;) {
                xcb_generic_event_t* part = read.next(limit(), newPart);
                if (part == nullptr) {
                    // The parts gathered so far are dropped: a transfer that stops midway is
                    // reported as a timeout and not decoded as a truncated picture.
                    answered = false;
                    break;
                }
                std::free(part);
                // Each part may use only what the earlier ones left: with a limit of 100 MB and 96
                // MB gathered, a part over 4 MB ends the read.
                std::optional<QByteArray> piece =
                    read.take(property, incr, most - whole.size(), incremental);
                if (!piece || piece->isEmpty()) {
                    bytes = piece ? std::optional(whole) : std::nullopt;
                    break;
                }
                whole += *piece;
            }
        }
    }
    // A cancelled read gets neither a picture nor an error, as its result is not delivered.
    const bool cancelled = read.cancelled();
    if (!cancelled) {
        if (!answered) {
            picture.error = QCoreApplication::translate(
                "vardelk", "The program that offered it did not answer in time.");
        } else if (!bytes) {
            picture.error =
                QCoreApplication::translate(
                    "vardelk", "The picture data is larger than the %1 MB a picture may take.")
                    .arg(pictureMemoryLimit());
        } else if (bytes->isEmpty()) {
            picture.error =
                QCoreApplication::translate("vardelk", "The program that offered it sent nothing.");
        } else {
            // Decoded on this thread, so a large picture does not hold up the event loop.
            PictureReadResult decoded = decodePicture(*bytes);
            picture.image = std::move(decoded.image);
            picture.error = std::move(decoded.error);
        }
    }
    // Tells whether data arrived, not whether it could be decoded. The dragging program gets its
    // answer after a timeout or a cancellation too, then with 0 and no action, so that it can end
    // its side of the drag.
    const bool taken = answered && bytes && !bytes->isEmpty();
    sendClientMessage(connection, drop.source, finished, drop.target, taken ? 1 : 0,
                      taken ? copy : xcb_atom_t{XCB_NONE});
    xcb_disconnect(connection);
    return !cancelled;
}

// The atoms of the drag protocol on the toolkit's own connection, asked
// for once: a drag over the window brings a message at every pointer move.
struct ProtocolAtoms {
    xcb_atom_t drop;
    xcb_atom_t leave;
    xcb_atom_t finished;
    xcb_atom_t copy;
};

// Atoms are the same for every connection to a server, and only the first call's connection is
// used to look them up.
const ProtocolAtoms& protocolAtoms(xcb_connection_t* connection) {
    static const ProtocolAtoms atoms{atom(connection, "XdndDrop"), atom(connection, "XdndLeave"),
                                     atom(connection, "XdndFinished"),
                                     atom(connection, "XdndActionCopy")};
    return atoms;
}

}  // namespace

// A read under way: its thread, and the means to end its wait.
struct X11DropReader::Read {
    // The descriptor is made before the thread starts, since the thread polls it. The result is
    // queued to the context, so `deliver` runs on the context's thread and not on this one.
    Read(const DropMessage& drop, QObject* context, const Delivery& deliver)
        : cancel(::eventfd(0, EFD_CLOEXEC)) {
        thread = std::thread([this, drop, context, deliver] {
            DroppedPicture picture;
            if (readDrop(drop, cancel, picture)) {
                QMetaObject::invokeMethod(
                    context, [deliver, picture = std::move(picture)] { deliver(picture); },
                    Qt::QueuedConnection);
            }
        });
    }
    // The write wakes the poll in the thread, which then gives up its wait. A thread already
    // decoding is waited for until it is done. The descriptor is closed only after the join, as
    // the thread may be polling it until then.
    ~Read() {
        const std::uint64_t one = 1;
        (void)!::write(cancel, &one, sizeof one);
        thread.join();
        ::close(cancel);
    }
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;

    int cancel;
    std::thread thread;
};

std::unique_ptr<X11DropReader> X11DropReader::create(QObject* context, Delivery deliver) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    // Plain new because the constructor is private, out of reach of std::make_unique.
    std::unique_ptr<X11DropReader> reader(new X11DropReader(context, std::move(deliver)));
    QCoreApplication::instance()->installNativeEventFilter(reader.get());
    return reader;
}

X11DropReader::X11DropReader(QObject* context, Delivery deliver)
    : context_(context), deliver_(std::move(deliver)) {}

// The filter is taken out first, so that no further drop can start a read; then a read under way
// is ended and its thread joined. The application may already be gone, and the filter list with
// it.
X11DropReader::~X11DropReader() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    read_.reset();
}

// Replaces what an earlier call set. With neither a file nor a type, the filter lets the drop
// through to the toolkit.
void X11DropReader::expect(std::optional<std::filesystem::path> file, QString type) {
    file_ = std::move(file);
    type_ = std::move(type);
    expecting_ = file_.has_value() || !type_.isEmpty();
}

// The file and type may stay, as they are not looked at until expect() sets both again. A read
// under way goes on.
void X11DropReader::forget() {
    expecting_ = false;
}

bool X11DropReader::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Sees every native event, so the cheap test comes first. Returning true keeps an event from
    // the toolkit, false passes it on.
    if (!expecting_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (connection == nullptr || client->format != 32 ||
        client->type != protocolAtoms(connection).drop) {
        return false;
    }
    const ProtocolAtoms& atoms = protocolAtoms(connection);
    // One expectation serves one drop; the next drag has to be announced again.
    expecting_ = false;
    DropMessage drop;
    // In the drop message, word 0 is the source window and word 2 the time to ask for the
    // selection with; the message's own window is the target.
    drop.source = client->data.data32[0];
    drop.time = client->data.data32[2];
    drop.target = client->window;
    drop.type = type_.toLatin1();
    // The toolkit is told the drag left, so that it forgets it; the drop is
    // this reader's from here on.
    sendClientMessage(connection, drop.target, atoms.leave, drop.source);
    // A file needs no data from the dragging program, so the drop is acknowledged as a copy at
    // once and no thread is started. Delivery is queued, so `deliver` runs after this filter has
    // returned.
    if (file_) {
        sendClientMessage(connection, drop.source, atoms.finished, drop.target, 1, atoms.copy);
        DroppedPicture picture;
        picture.file = file_;
        QMetaObject::invokeMethod(
            context_, [deliver = deliver_, picture = std::move(picture)] { deliver(picture); },
            Qt::QueuedConnection);
        return true;
    }
    // Ended before the new one is made; assigning alone would start the second thread while the
    // first still ran.
    read_.reset();
    read_ = std::make_unique<Read>(drop, context_, deliver_);
    return true;
}
