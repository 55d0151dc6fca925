// RF block: radio switches, PAN id and the radio address in eight bytes.
#include "link/clsDULoad.h"

#include "config/modRFSubs_address.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"

namespace cc = command_catalogue;

Transferred<RF_Block> clsDULoad::Download_RF_Block() {
    // Read alone (the RF windows, the RF start check), it follows the reads' rule: its replies
    // count once confirmed in step, and a read set aside (out of step, a value outside its field)
    // is made again once the link is back in step. Inside a larger read, that read confirms it.
    Transferred<RF_Block> t;
    const auto read = [&] { t.result = Transfer(cc::Block::RF, [&] { t.value = Read_RF_Block(); }); };
    if (scope_depth_ > 0) read();
    else t.result = Read_Confirmed(read);
    return t;
}

RF_Block clsDULoad::Read_RF_Block() {
    Send(QLatin1String(cc::Board_Test));  // its reply is not examined
    Config_Image img{};
    for (const Step& s : cc::Plan(cc::Block::RF, cc::Direction::Down, 0, 1, 3))
        s.row->put(img, s.slot, s.sub, Read_Value(*s.row, Query(cc::Query_Text(*s.row, s.slot, s.sub))));
    img.RF.RFPA = Download_RF_PAN();
    img.RF.RFAD = Download_RF_Address();
    Run_Down(cc::Plan(cc::Block::RF, cc::Direction::Down, 0, 6), img);  // the rows after the address
    return img.RF;
}

Transfer_Result clsDULoad::Upload_RF_Block(const RF_Block& block) {
    return Transfer(cc::Block::RF, [&] {
        Send(QLatin1String(cc::Board_Test));
        Config_Image img{};
        img.RF = block;
        Run_Up(cc::Plan(cc::Block::RF, cc::Direction::Up, 0, 1, 3), img);
        Part_Of_Transfer(Upload_RF_PAN(block.RFPA));
        Part_Of_Transfer(Upload_RF_Address(block.RFAD));
        Run_Up(cc::Plan(cc::Block::RF, cc::Direction::Up, 0, 6), img);
    });
}

int32_t clsDULoad::Download_RF_PAN() {
    const cc::Row& row = *cc::Find(QStringLiteral("RFPA"));
    return static_cast<int32_t>(Read_Value(row, Query(cc::Query_Text(row, 0, 0))));
}

Transfer_Result clsDULoad::Upload_RF_PAN(int32_t pan) {
    const cc::Row& row = *cc::Find(QStringLiteral("RFPA"));
    return Transfer({}, [&] {
        for (const QString& t : cc::Set_Texts(row, 0, 0, pan)) Send(t);
    });
}

RF_Address clsDULoad::Download_RF_Address() {
    const cc::Row& row = *cc::Find(QStringLiteral("RFAD"));
    modRFSubs::RF_Address_Bytes b{};
    for (int i = 0; i < 8; ++i)
        b[static_cast<size_t>(i)] = static_cast<uint8_t>(Read_Value(row, Query(cc::Query_Text(row, i, 0))));
    return modRFSubs::Unpack_RF_Address(b);
}

Transfer_Result clsDULoad::Upload_RF_Address(const RF_Address& address) {
    const cc::Row& row = *cc::Find(QStringLiteral("RFAD"));
    const modRFSubs::RF_Address_Bytes b = modRFSubs::Pack_RF_Address(address);
    return Transfer({}, [&] {
        for (int i = 0; i < 8; ++i)
            for (const QString& t : cc::Set_Texts(row, i, 0, b[static_cast<size_t>(i)])) Send(t);
    });
}
