// Showing a record and collecting it back gives the record again (random valid records, metric
// and US units, decimal point and comma), and the faults of showing and of the unit change.
#include "collect_fixture.h"

#include "config/modKestrelOn_units.h"
#include "platform/forms/dialogs.h"

#include <random>

namespace {

class Gen {
public:
    explicit Gen(unsigned seed) : rng_(seed) {}
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    uint8_t byte() { return static_cast<uint8_t>(in(0, 255)); }
    uint8_t flag() { return static_cast<uint8_t>(in(0, 1)); }
    // A single input bit (entries 0 to last) or 0 for none.
    uint8_t one_bit(int last = 7) {
        const int e = in(-1, last);
        return e < 0 ? 0 : static_cast<uint8_t>(1 << e);
    }
    // Counts as a whole-degree entry gives them.
    int16_t temp(uint8_t sensor, int lo = -30, int hi = 60) {
        return modKestrelOn::Celsius_To_Count(static_cast<float>(in(lo, hi)), sensor);
    }
    uint8_t hyst() { return static_cast<uint8_t>(std::trunc(in(0, 30) / modKestrelOn::Kelvin_Per_Count)); }

private:
    std::mt19937 rng_;
};

Config_Record random_record(Gen& g) {
    Config_Record r = modKestrelOn::Default_Config_Record();
    General_Block& G = r.General;
    G.DMAP = static_cast<uint8_t>(g.in(0, 15));
    G.IPOL = g.byte();
    G.NSER = QStringLiteral("V%1-%2").arg(g.in(0, 99999)).arg(g.in(0, 9));
    G.ACMP = static_cast<uint8_t>(g.in(0, 15));
    G.RSTM = static_cast<uint8_t>(g.in(0, 15));
    G.AIRC = static_cast<uint8_t>(g.in(0, 15));
    G.EQRM = static_cast<uint8_t>(g.in(0, 15));
    G.KLUT = g.flag();
    G.AUDL = g.in(0, 5999);
    G.ANTI = g.one_bit();
    G.ATDL = g.byte();
    G.AVSW = g.flag();
    G.AVDL = g.in(0, 5999);
    G.ACQS = g.flag();
    G.QATV = g.flag();
    G.AV2M = static_cast<int16_t>(g.flag() ? g.in(1, 600) : 0);
    G.Antitheft_2Min_Mode = G.AV2M > 0 ? 1 : 0;
    G.AVWT = g.temp(0);
    G.AVWD = g.in(0, 5999);
    G.AVNI = g.flag();
    G.AVRS = g.flag();
    G.KLSI = g.byte();

    for (Idle_Block& I : r.Idle) {
        I.CONI = g.byte();
        I.INVI = g.byte();
        I.IPUL = g.one_bit();
        I.MASK = static_cast<int16_t>(255 - I.IPUL);
        I.DUTI = static_cast<int16_t>(g.in(0, 999));
        const int low = g.in(-30, 20), high = g.in(21, 60);
        I.Temperature_Limit_C = static_cast<float>(low);
        I.TSET = modKestrelOn::Celsius_To_Count(I.Temperature_Limit_C, 0);
        I.Hot_Temperature_Limit_C = static_cast<float>(high);
        I.RIHT = modKestrelOn::Celsius_To_Count(I.Hot_Temperature_Limit_C, 0);
        int rpm = g.in(500, 2500);
        I.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(rpm);
        while (modKestrelOn::Pulse_Period_To_RPM(I.Idle_Period) != rpm) I.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(++rpm);
        I.IDLE = static_cast<int32_t>(std::nearbyint(static_cast<double>(I.Idle_Period) / Current_Config.Calibration.Speed_Divisor));
        I.TIMS = static_cast<int16_t>(g.in(0, 30000));
        I.D2RN = static_cast<int16_t>(g.in(0, 30000));
        I.D2EN = g.flag();
        I.ORLN = static_cast<uint8_t>(g.in(0, 7));
        I.AINN = static_cast<uint8_t>(g.in(0, 7));
        I.AIVN = static_cast<uint8_t>(g.in(0, 7));
        for (int16_t& v : I.AVL) v = static_cast<int16_t>(g.in(0, 20000));
        I.SINP = g.byte();
        I.SAIN = static_cast<uint8_t>(g.in(0, 7));
        I.INID = g.one_bit();
        I.PUST = g.flag();
        I.PUAR = g.flag();
        I.FIAN = g.byte();
        const int e = g.in(-1, 9);
        const int code = e < 0 ? 0 : (1 << e);
        I.NRPI = static_cast<uint8_t>(code % 256);
        I.NRAI = static_cast<uint8_t>(code / 256);
        I.NRIM = g.flag();
    }

    Start_Block& S = r.Start;
    S.STEN = g.flag();
    S.STOM = g.one_bit(3);
    S.STVO = static_cast<int16_t>(g.in(0, 30000));
    S.STDU = static_cast<int16_t>(g.in(0, 99));
    S.CHDL = static_cast<int16_t>(g.in(0, 999));
    S.SROT = g.in(0, 30) * 1000.0;
    S.ASPO = g.one_bit();
    S.ESSN = static_cast<int16_t>(g.in(0, 99));
    S.ESPR = g.byte();
    const int port = g.in(-1, 9);
    S.STPO = port >= 0 && port <= 7 ? static_cast<uint8_t>(1 << port) : 0;
    S.STAP = port >= 8 ? static_cast<uint8_t>(port - 7) : 0;
    S.ST2V = g.flag();
    S.STDL = static_cast<int16_t>(g.in(0, 999));
    Start_Temperature_Block& T = S.Start_Temperature;
    const int dmin = g.in(-30, 0), dminerr = dmin + g.in(0, 10), dmax = g.in(20, 50), dmaxerr = dmax - g.in(0, 10);
    T.Temperature_Min_C = static_cast<float>(dmin);
    T.Temperature_Max_C = static_cast<float>(dmax);
    T.Tmin_Err_C = static_cast<float>(dminerr);
    T.Tmax_Err_C = static_cast<float>(dmaxerr);
    T.Hysteresis_Min_C = static_cast<uint8_t>(dminerr - dmin);
    T.Hysteresis_Max_C = static_cast<uint8_t>(dmax - dmaxerr);
    T.TSMI = modKestrelOn::Celsius_To_Count(T.Temperature_Min_C, 1);
    T.TSMA = modKestrelOn::Celsius_To_Count(T.Temperature_Max_C, 1);
    T.Tmin_Err_Count = modKestrelOn::Celsius_To_Count(T.Tmin_Err_C, 1);
    T.Tmax_Err_Count = modKestrelOn::Celsius_To_Count(T.Tmax_Err_C, 1);
    T.TSER = static_cast<uint8_t>(T.Tmin_Err_Count - T.TSMI);
    T.TXER = static_cast<uint8_t>(T.TSMA - T.Tmax_Err_Count);
    T.TSMA_Less_TXER = static_cast<int16_t>(T.TSMA - T.TXER);
    S.STIV = g.flag();
    S.STLV = static_cast<int16_t>(g.in(0, 300) * 100);
    S.VBA2 = static_cast<int16_t>(g.in(0, 30000));
    S.CBA2 = static_cast<uint8_t>(g.in(0, 2));
    S.STTE = g.flag();
    S.Hot_Outside_Start = g.flag();
    S.STOH = g.temp(0);
    S.CETL = g.temp(0);
    S.SASR = g.flag();
    S.ASIV = g.flag();
    S.SBTE = g.flag();
    S.SAAI = g.one_bit();
    S.STBV = g.byte();
    S.QCST = g.flag();
    S.SIAT = g.flag();
    S.SSTI = g.one_bit();

    Auxiliary_Block& A = r.Auxiliary;
    A = Auxiliary_Block{};
    uint8_t* main_masks[22] = {&A.R1OM, &A.IGOM, &A.LEOM, &A.PUOM, &A.ALOM, &A.KYOM, &A.CLOM, &A.ATOM,
                               &A.HEAT, &A.FDOM, &A.ASOM, &A.SPOM, &A.TMOM, &A.ICOM, &A.SPSM, nullptr,
                               &A.R1MO, &A.IFOM, &A.ARIO, &A.A2OM, &A.DSOM, &A.FO21};
    for (int n = 0; n < 4; ++n) {
        const int code = g.in(0, 22);
        if (code == 15) {
            (g.flag() ? A.PKIO : A.PKIM) |= static_cast<uint8_t>(1 << n);
        } else if (code < 22) {
            *main_masks[code] |= static_cast<uint8_t>(1 << n);
        }
        A.DLAY[n] = {static_cast<int16_t>(g.in(0, 999)), static_cast<int16_t>(g.in(0, 999))};
        A.ALDU[n] = {g.byte(), g.byte(), g.byte(), static_cast<int16_t>(g.in(0, 20000)), g.flag()};
        A.LDOP[n] = g.byte();
        Climate_Block& c = A.CLEN[n];
        for (int k = 0; k < 4; ++k) {
            c.CLAD[k] = g.byte();
            c.CLDD[k] = g.byte();
            c.CLSD[k] = g.byte();
        }
        c.CLTR = g.byte();
        c.CLIN = g.byte();
        c.CLEN = g.byte();
        c.CLHM = g.byte();
        c.CLKL = g.byte();
        c.CLOF = g.byte();
        A.LEOF[n] = g.byte();
        A.FDDL[n] = g.byte();
        A.SPDL[n] = g.in(0, 100000);
        A.TMDL[n] = g.byte();
        A.KLMD[n] = g.byte();
        A.PKID[n] = g.byte();
    }
    uint8_t* ext_masks[9] = {&A.EKOM, &A.EBOM, &A.EIOM, &A.EAOM, &A.ERBO, &A.ERIO, &A.EFOM, &A.ESOM, &A.FE21};
    for (int e = 0; e < 2; ++e) {
        const int code = g.in(0, 9);
        if (code < 9) *ext_masks[code] |= static_cast<uint8_t>(1 << e);
        A.ELMD[e] = g.byte();
        A.ERBD[e] = g.byte();
    }
    A.TMMD = static_cast<uint8_t>(g.in(0, 15));
    A.RTOM = A.TMOM & A.TMMD;
    A.ITOM = A.TMOM & static_cast<uint8_t>(~A.TMMD);
    A.KLBM = static_cast<uint8_t>(g.in(0, 15));
    A.EKLB = static_cast<uint8_t>(g.in(0, 3));
    A.CLET = g.flag();
    A.CLHT = g.temp(A.CLET == 1 ? 0 : 1);
    A.CLCT = g.temp(A.CLET == 1 ? 0 : 1);
    A.CLHR = g.hyst();
    A.CLCR = g.hyst();
    A.CVRD = g.byte();
    A.SPSI = g.one_bit();
    A.BRAP = static_cast<uint8_t>(g.in(0, 4));
    A.BDIN = g.one_bit();
    A.AVOM = g.byte();  // no control: kept from the block shown

    uint8_t code = static_cast<uint8_t>(g.in(0, 255));
    while (modKestrelOn::Ohms_To_Multiplex_Step(modKestrelOn::Multiplex_Step_To_Ohms(code)) != code) ++code;
    r.Multiplex = {static_cast<uint8_t>(g.in(0, 3)), {code, code}};
    return r;
}

// In US units a count goes through a whole degree F: it may come back one count apart. Those
// counts are checked within one count (two for a difference of counts), then taken as equal.
void accept_us_temperatures(const Config_Record& want, Config_Record& got) {
    auto near = [](int a, int b, int tol) {
        EXPECT_LE(std::abs(a - b), tol) << a << " vs " << b;
    };
    near(want.General.AVWT, got.General.AVWT, 1);
    got.General.AVWT = want.General.AVWT;
    for (int r = 0; r < 4; ++r) {
        const Idle_Block& w = want.Idle[r];
        Idle_Block& g = got.Idle[r];
        near(w.TSET, g.TSET, 1);
        near(w.RIHT, g.RIHT, 1);
        g.TSET = w.TSET;
        g.RIHT = w.RIHT;
        g.Temperature_Limit_C = w.Temperature_Limit_C;
        g.Hot_Temperature_Limit_C = w.Hot_Temperature_Limit_C;
    }
    const Start_Temperature_Block& wt = want.Start.Start_Temperature;
    Start_Temperature_Block& gt = got.Start.Start_Temperature;
    near(wt.TSMA, gt.TSMA, 1);
    near(wt.TSMI, gt.TSMI, 1);
    near(wt.TSER, gt.TSER, 2);
    near(wt.TXER, gt.TXER, 2);
    gt = wt;
    near(want.Start.STOH, got.Start.STOH, 1);
    near(want.Start.CETL, got.Start.CETL, 1);
    got.Start.STOH = want.Start.STOH;
    got.Start.CETL = want.Start.CETL;
    const Auxiliary_Block& wa = want.Auxiliary;
    Auxiliary_Block& ga = got.Auxiliary;
    near(wa.CLHT, ga.CLHT, 1);
    near(wa.CLCT, ga.CLCT, 1);
    near(wa.CLHR, ga.CLHR, 1);
    near(wa.CLCR, ga.CLCR, 1);
    ga.CLHT = wa.CLHT;
    ga.CLCT = wa.CLCT;
    ga.CLHR = wa.CLHR;
    ga.CLCR = wa.CLCR;
}

TEST_F(CollectTest, CollectOfShowGivesTheRecordBack) {
    Window();
    Current_Config.Calibration.TOSN = {3, 0x0105};  // sensor offsets of both signs
    clsCollectProcess& p = CollectProcess();
    struct Mode { uint8_t unit; char decimal; };
    for (Mode m : {Mode{0, '.'}, Mode{0, ','}, Mode{1, '.'}, Mode{1, ','}}) {
        Program_Settings.Unit_System = m.unit;
        vb::user_locale().decimal = m.decimal;
        Gen g(1234u + m.unit * 10 + (m.decimal == ','));
        for (int i = 0; i < 25; ++i) {
            const Config_Record want = random_record(g);
            p.Show_Configuration(want);
            Config_Record got = p.Collect_Configuration();
            if (m.unit == 1) accept_us_temperatures(want, got);
            const std::string where = "unit " + std::to_string(m.unit) + " sep " + m.decimal + " #" + std::to_string(i);
            EXPECT_EQ(got.General, want.General) << where;
            for (int r = 0; r < 4; ++r) EXPECT_EQ(got.Idle[r], want.Idle[r]) << where << " relay " << r;
            EXPECT_EQ(got.Start, want.Start) << where;
            EXPECT_EQ(got.Auxiliary, want.Auxiliary) << where;
            EXPECT_EQ(got.Multiplex, want.Multiplex) << where;
            EXPECT_EQ(got, want) << where;
            if (HasFailure()) return;
        }
    }
}

// Showing a record runs no user-edit rule: a value shown is never changed, refused or
// questioned, and the option frames end hidden.
TEST_F(CollectTest, ShowingARecordRunsNoUserEditRule) {
    frmConfig& f = Window();
    forms::ScriptedAnswerer ans;
    Config_Record r = modKestrelOn::Default_Config_Record();
    r.General.ANTI = 4;  // an anti-theft input and "without input" both set, as a file may hold
    r.General.AVNI = 1;
    r.General.AVRS = 1;
    r.General.ACQS = 1;
    r.Multiplex.MTPL = 1;
    r.Start.STEN = 0;
    r.Auxiliary.AVOM = 0x0A;
    f.fraAlarm->setVisible(true);
    CollectProcess().Show_Configuration(r);
    EXPECT_TRUE(ans.msgboxes.empty());
    EXPECT_FALSE(f.fraAlarm->Visible());
    const Config_Record got = CollectProcess().Collect_Configuration();
    EXPECT_EQ(got.General.ANTI, 4);
    EXPECT_EQ(got.General.AVNI, 1);
    EXPECT_EQ(got.General.AVRS, 1);
    EXPECT_EQ(got.Multiplex.MTPL, 1);
    // The anti-theft output mask has no control: the collect keeps it.
    EXPECT_EQ(got.Auxiliary.AVOM, 0x0A);
    // The display rules ran once on the whole record: relays locked by the acquisition mode.
    EXPECT_FALSE(f.chkRelActive(0).Enabled());
    EXPECT_TRUE(FormCtrl1().chkAntvResetIdle->Enabled());
}

// A unit change keeps what the boxes hold: the shown relay's limits and the winter box are
// read in the old unit and written in the new one.
TEST_F(CollectTest, UnitChangeKeepsEveryTemperature) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    Config_Record r = modKestrelOn::Default_Config_Record();
    for (int i = 0; i < 4; ++i) {
        r.Idle[i].Temperature_Limit_C = static_cast<float>(i * 5);
        r.Idle[i].TSET = modKestrelOn::Celsius_To_Count(static_cast<float>(i * 5), 0);
    }
    r.General.AVWT = modKestrelOn::Celsius_To_Count(5, 0);
    p.Show_Configuration(r);
    f.cboDevice->setListIndex(2);
    p.Show_Idle_Block(2);
    EXPECT_EQ(f.txtColdTemp(0).Text(), "10");
    f.txtColdTemp(0).setText("12");  // typed, not yet stored
    f.mnuUnitSystem_Click(1);  // the unit menu
    EXPECT_EQ(f.txtColdTemp(0).Text(), "54");           // 12 C, relay 3's box
    EXPECT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "41");  // 5 C
    const Config_Record got = p.Collect_Configuration();
    EXPECT_NEAR(got.Idle[2].TSET, modKestrelOn::Celsius_To_Count(12, 0), 1);
    EXPECT_NEAR(got.Idle[0].TSET, r.Idle[0].TSET, 0);
    EXPECT_NEAR(got.General.AVWT, r.General.AVWT, 1);
    f.mnuUnitSystem_Click(0);
    EXPECT_EQ(f.txtColdTemp(0).Text(), "12");
    EXPECT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "5");
}

}  // namespace
