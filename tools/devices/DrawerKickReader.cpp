#include "DrawerKickReader.h"

namespace devices {

namespace {

std::optional<int> connectorPin(char m) {
    switch (m) {
    case 0:
    case '0':
        return 2;
    case 1:
    case '1':
        return 5;
    default:
        return std::nullopt;
    }
}

} // namespace

QList<DrawerInput> DrawerKickReader::feed(QByteArrayView bytes) {
    pending_.append(bytes);
    QList<DrawerInput> inputs;
    while (!pending_.isEmpty() && takeOne(inputs)) {
    }
    return inputs;
}

QList<DrawerInput> DrawerKickReader::flushPartial() {
    if (pending_.isEmpty())
        return {};
    DrawerInput input{std::nullopt, pending_};
    pending_.clear();
    return {input};
}

bool DrawerKickReader::takeOne(QList<DrawerInput>& inputs) {
    if (pending_.front() != Esc) {
        qsizetype end = pending_.indexOf(Esc);
        if (end < 0)
            end = pending_.size();
        inputs.append({std::nullopt, pending_.first(end)});
        pending_.remove(0, end);
        return true;
    }
    if (pending_.size() >= 2 && pending_.at(1) != 'p') {
        inputs.append({std::nullopt, pending_.first(1)});
        pending_.remove(0, 1);
        return true;
    }
    if (pending_.size() < KickLength)
        return false;
    const std::optional<int> pin = connectorPin(pending_.at(2));
    if (pin) {
        inputs.append({DrawerKick{*pin, quint8(pending_.at(3)), quint8(pending_.at(4))}, {}});
    } else {
        inputs.append({std::nullopt, pending_.first(KickLength)});
    }
    pending_.remove(0, KickLength);
    return true;
}

} // namespace devices
