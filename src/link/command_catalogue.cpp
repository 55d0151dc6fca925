// The command catalogue's parameter rows put to use: lookups, module indexes, command texts,
// value forming and reply reading, shared values and block plans.
#include "link/command_catalogue.h"

#include "platform/runtime/vb.h"

#include <algorithm>

namespace command_catalogue {

// Turns catalogue rows into the texts sent to the module and its replies back into values. Plan
// picks and orders a block's rows as steps; the row, slot and sub of a step then give a query
// through Query_Text, or set frames through Module_Value and Set_Texts, while Read_Reply converts
// an answer for the row's putter. Index_Of is the common index rule for both directions, and
// Set_Target_Of works backwards by rebuilding frames with Set_Texts and comparing them. Nothing is
// kept between calls: results depend on the arguments and the table from Rows().
QString Block_Name(Block b) {
    switch (b) {
    case Block::CAL: return QStringLiteral("CAL");
    case Block::HS: return QStringLiteral("HS");
    case Block::GEN: return QStringLiteral("GEN");
    case Block::ID: return QStringLiteral("ID");
    case Block::STA: return QStringLiteral("STA");
    case Block::AUX: return QStringLiteral("AUX");
    case Block::PO: return QStringLiteral("PO");
    case Block::AL: return QStringLiteral("AL");
    case Block::CL: return QStringLiteral("CL");
    case Block::MTP: return QStringLiteral("MTP");
    case Block::RF: return QStringLiteral("RF");
    }
    return {};
}

bool Is_Entity_Block(Block b) {
    return b == Block::ID || b == Block::PO || b == Block::AL || b == Block::CL;
}


// The comparison is exact and case-sensitive against the stored mnemonic or stem, so "AVL" matches
// its row but the full query "AVL2?0" does not.
const Row* Find(const QString& mnemonic) {
    for (const Row& r : Rows()) {
        if ((r.query && mnemonic == QLatin1String(r.query)) ||
            (r.set && mnemonic == QLatin1String(r.set)))
            return &r;
    }
    return nullptr;
}

Module_Index Index_Of(const Row& r, int slot, int sub) {
    Module_Index m;
    switch (r.form) {
    case Form::Plain:
    case Form::Text: break;
    case Form::Query_Digit:
    case Form::Digit: m.index = r.first + slot; break;
    case Form::Digit_Pair:
        m.index = r.first + slot;
        m.index2 = sub;
        break;
    // Elements are numbered slot by slot: with first 0 and four elements per slot, slot 2, sub 3
    // gives 11.
    case Form::Packed: m.index = r.first + slot * r.sub_count + sub; break;
    // This is the whole value's number, as a query needs it; Set_Texts derives the two half
    // indexes 2n and 2n + 1 itself.
    case Form::Byte_Pair: m.index = slot; break;
    }
    return m;
}

// A Query_Digit row counts as one value because its set frame carries no digit to tell slots
// apart.
int Module_Value_Count(const Row& r) {
    if (r.shared || r.form == Form::Plain || r.form == Form::Text ||
        r.form == Form::Query_Digit)
        return 1;
    return r.slot_count * r.sub_count;
}

int Module_Position(const Row& r, int slot, int sub) {
    // Every slot of a single-value row lands on position 0, whatever slot is passed.
    if (Module_Value_Count(r) == 1) return 0;
    return slot * r.sub_count + sub;
}

QString Query_Text(const Row& r, int slot, int sub) {
    const QString q = QLatin1String(r.query);
    const Module_Index m = Index_Of(r, slot, sub);
    if (r.form == Form::Digit_Pair)
        return q + vb::CStr(m.index) + QLatin1Char('?') + vb::CStr(m.index2);
    if (m.index < 0) return q + QLatin1Char('?');
    return q + QLatin1Char('?') + vb::CStr(m.index);
}

QStringList Set_Texts(const Row& r, int slot, int sub, long long value) {
    const QString s = QLatin1String(r.set);
    const Module_Index m = Index_Of(r, slot, sub);
    switch (r.form) {
    case Form::Plain:
    case Form::Query_Digit:
    case Form::Text: return {s + vb::CStr(value)};
    case Form::Digit: return {s + vb::CStr(m.index) + vb::CStr(value)};
    case Form::Digit_Pair: return {s + vb::CStr(m.index) + vb::CStr(m.index2) + vb::CStr(value)};
    // The value must lie in 0 to 255 or it spills into the index: index 3 with 300 gives 1068,
    // which reads back as index 4, value 44.
    case Form::Packed: return {s + vb::CStr(static_cast<long long>(m.index) * 256 + value)};
    case Form::Byte_Pair: {
        // Slot 2 with value 1000 splits into low 232 and high 3, sent as 4 * 256 + 232 = 1256,
        // then 5 * 256 + 3 = 1283.
        const long long lo = value % 256, hi = value / 256;
        return {s + vb::CStr((2LL * slot) * 256 + lo), s + vb::CStr((2LL * slot + 1) * 256 + hi)};
    }
    }
    return {};
}

QString Set_Text(const Row& r, const QString& text) {
    return vb::Trim(QLatin1String(r.set) + vb::Trim(text));
}

std::optional<Set_Target> Set_Target_Of(const QString& frame) {
    const QString f = frame.trimmed();
    if (f.size() < 4 || f.contains(QLatin1Char('?'))) return std::nullopt;  // a query sets nothing
    const QStringView prefix = QStringView(f).left(4);
    for (const Row& r : Rows()) {
        if (!r.set) continue;
        const bool packed = r.form == Form::Packed || r.form == Form::Byte_Pair;
        // A packed frame carries its index before the value: index * 256 + value.
        long long index = -1;
        if (packed) {
            bool ok = false;
            const long long v = f.mid(4).toLongLong(&ok);
            if (!ok || v < 0) continue;
            index = v / 256;
        }
        for (int slot = 0; slot < r.slot_count; ++slot)
            for (int sub = 0; sub < r.sub_count; ++sub) {
                // The 0 is only a filler value; the first four characters hold the mnemonic or the
                // stem with its index digits. Where slots share a prefix and no packed index
                // separates them, slot 0 is returned.
                if (prefix != QStringView(Set_Texts(r, slot, sub, 0).first()).left(4)) continue;
                // Halving the index maps both halves of a pair to one slot: 1256 and 1283 carry
                // indexes 4 and 5, both slot 2.
                if (r.form == Form::Byte_Pair ? index / 2 != slot
                                              : packed && index != Index_Of(r, slot, sub).index)
                    continue;
                return Set_Target{&r, slot, sub};
            }
    }
    return std::nullopt;
}

QString Row_Mnemonic(const Row& r) { return QLatin1String(r.query ? r.query : r.set); }

long long Module_Value(const Row& r, const Config_Image& image, int slot, int sub) {
    const double v = r.get(image, slot, sub);
    if (r.form == Form::Byte_Pair) {
        // The range is tested before rounding, so 65535.4 is refused. The limit also keeps the
        // high half within one byte.
        if (v < 0 || v > 65535) vb::raise(6);
        return vb::CLng(v);
    }
    switch (r.width) {
    case Width::Byte: return vb::CByte(v);
    case Width::Integer: return vb::CInt(v);
    case Width::Long:
    case Width::Word: return vb::CLng(v);
    case Width::Milli: {
        // The product is formed in single precision before CLng rounds it; a double product could
        // fall on the other side of a half and give a different whole number.
        const float scaled = static_cast<float>(v) * 1000.0f;
        return vb::CLng(static_cast<double>(scaled));
    }
    case Width::Text: break;
    }
    return 0;
}

QString Module_Text(const Row& r, const Config_Image& image) {
    return r.get_text ? vb::Trim(r.get_text(image)) : QString();
}

double Read_Reply(const Row& r, const QString& reply) {
    const double v = vb::Val(reply);
    switch (r.read) {
    case Read::Byte: return vb::CByte(v);
    case Read::Integer: return vb::CInt(v);
    case Read::Long: return vb::CLng(v);
    // The remainder folds 255 to 0 and 256 to 1.
    case Read::Long_Mod_255: return vb::CByte(vb::Mod(vb::CLng(v), 255));
    case Read::Milli_Direct: return static_cast<double>(vb::CSng(v / 1000.0));
    // Rounding comes before the division here: 1234.6 becomes 1.235, where Milli_Direct keeps
    // 1.2346.
    case Read::Milli_Long: return static_cast<double>(static_cast<float>(vb::CLng(v)) / 1000.0f);
    case Read::Double: return v;
    case Read::Text: break;
    }
    return 0;
}

void Share_Values(Config_Image& image, Block block) {
    for (const Row& r : Rows()) {
        // Rows lacking a getter or putter are skipped, since their value cannot be copied this
        // way.
        if (r.block != block || !r.shared || !r.get || !r.put) continue;
        const double v = r.get(image, 0, 0);
        for (int s = 1; s < r.slot_count; ++s) r.put(image, s, 0, v);
    }
}

// The image is taken by value, so the caller's own stays unchanged. Only ID and AL are covered; a
// shared row added to another block needs its own call here.
Config_Image With_Shared_Values(Config_Image image) {
    Share_Values(image, Block::ID);
    Share_Values(image, Block::AL);
    return image;
}

std::vector<Step> Plan(Block b, Direction d, int entity, int from, int to) {
    std::vector<const Row*> rows;
    for (const Row& r : Rows()) {
        const int place = d == Direction::Down ? r.down : r.up;
        // Place 0 means not in this direction, and stays excluded even when from is 0.
        if (r.block == b && place > 0 && place >= from && place <= to) rows.push_back(&r);
    }
    auto place_of = [d](const Row* r) { return d == Direction::Down ? r->down : r->up; };
    // Stability matters: rows with equal places keep their table order, which becomes their
    // sending order within a group.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row* x, const Row* y) { return place_of(x) < place_of(y); });
    std::vector<Step> plan;
    const bool entity_block = Is_Entity_Block(b);
    for (size_t g = 0; g < rows.size();) {
        size_t e = g;
        while (e < rows.size() && place_of(rows[e]) == place_of(rows[g])) ++e;
        // The first row sets the slot and element counts for its whole group, so rows sharing a
        // place must have the same shape.
        const Row& lead = *rows[g];
        const int first_slot = entity_block ? entity : 0;
        const int last_slot = entity_block ? entity : lead.slot_count - 1;
        for (int slot = first_slot; slot <= last_slot; ++slot) {
            for (int sub = 0; sub < lead.sub_count; ++sub) {
                // Grouped rows alternate per element: rows A and B over two slots go out as A0,
                // B0, A1, B1.
                for (size_t j = g; j < e; ++j) {
                    const Row* r = rows[j];
                    Step s{r, slot, sub, true, false};
                    if (d == Direction::Down) {
                        s.count = (r->flags & Down_Step) != 0;
                    } else {
                        // An unsent row still enters the plan, so the caller must check send
                        // before transmitting.
                        s.send = (r->flags & Up_Send) != 0;
                        s.count = (r->flags & Up_Step) != 0;
                    }
                    plan.push_back(s);
                }
            }
        }
        g = e;
    }
    return plan;
}

int Counted_Steps(const std::vector<Step>& plan, Direction d) {
    int n = 0;
    for (const Step& s : plan) {
        if (!s.count) continue;
        // A three-slot Byte_Pair row with every step counted gives 6 on a sending upload but 3 on
        // a download, where one query fetches the whole value.
        n += (d == Direction::Up && s.send && s.row->form == Form::Byte_Pair) ? 2 : 1;
    }
    return n;
}

}  // namespace command_catalogue
