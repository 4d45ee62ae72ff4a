#pragma once

#include "platform/dataset/data_packet.h"

#include <QByteArray>
#include <QByteArrayView>

namespace ds {

// Our own versioned binary packet (layout at the top of the .cpp). Every value round-trips
// exactly; a truncated or damaged packet is refused with a DataSetError.
class DataPacketBinary {
public:
    static QByteArray write(const DataPacket &packet);
    static DataPacket read(QByteArrayView bytes);
    // Whether the bytes start like one of our binary packets.
    static bool hasSignature(QByteArrayView bytes);
};

} // namespace ds
