#pragma once

#include "platform/dataset/data_packet.h"

#include <QByteArray>

namespace ds {

// The XML data packet that other client-dataset tools read and write, plain variant:
// <DATAPACKET Version="2.0"> with METADATA/FIELDS/FIELD and ROWDATA/ROW, one attribute per
// non-NULL value. The writer produces pure ASCII; the reader is lenient with the encoding.
class DataPacketXml {
public:
    static QByteArray write(const DataPacket &packet);
    static DataPacket read(const QByteArray &xml);
};

} // namespace ds
