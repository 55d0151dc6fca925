/*
 * Builds the wording of the workbook reports and of the message shown when a workbook cannot be
 * saved. One function fills a whole table of titles, codes and units from a language, a unit
 * system and a product word; a thin wrapper feeds it the program's current settings. The two
 * save-failure functions work apart from that table and take the language as an argument. Nothing
 * is cached or kept between calls, so each result depends on its arguments or, for the wrapper, on
 * the settings at that moment.
 */
#include "idle_data/clsProcessNewExcel_texts.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>

// Fills the table from top to bottom, and the order matters: later lists copy entries of earlier
// ones by index, so a list must be assigned before it is reused. Lists that describe the same rows
// run in parallel, entry i of the titles belonging to entry i of the codes or units; an entry
// added, removed or moved in one has to be matched in the others.
Report_Title_Texts Report_Texts_For(int language, int unit_system, const QString& product_word) {
    const bool fr = language == 1;
    const bool us = unit_system == 1;
    Report_Title_Texts t;
    auto pick = [fr](const char* french, const char* english) {
        return QString::fromUtf8(fr ? french : english);
    };
    // Entry by column: French US, French metric, English US, English metric.
    auto unit = [fr, us](const char* fr_us, const char* fr_m, const char* en_us, const char* en_m) {
        // Language is chosen first, then unit system: English with US units takes the third
        // argument, French with metric units the second. All four texts must be given even where
        // two are equal. The literals hold accented letters as UTF-8, hence the explicit decoding.
        return QString::fromUtf8(fr ? (us ? fr_us : fr_m) : (us ? en_us : en_m));
    };

    // The blank ending both literals is the only separator before the product word.
    t.ReportString = pick("RAPPORT D'ANALYSE ", "ANALYSIS REPORT ") + product_word;
    t.Report_Vehicle_Titles = {pick("VÉHICULE", "VEHICLE"), pick("DATE INSTALLATION", "INSTALLATION DATE")};
    // Reuses the vehicle heading set just above, so both tables name that column alike.
    t.Report_Reading_Titles = {t.Report_Vehicle_Titles[0],
                               pick("DATE TÉLÉCHARGEMENT", "DOWNLOAD DATE"),
                               "NM(H)",
                               "TO(H)",
                               "DL(H)",
                               pick("AR(H)", "ST(H)"),
                               pick("MA(H)", "RU(H)")};
    t.Report_Total_Titles = {"TOTAL (H)", pick("PÉRIODE", "PERIOD")};
    // Ten columns: the seven of the reading table with the installation date put in second place,
    // then version and period. The shorter French date headings are separate texts from those of
    // the other tables.
    t.Report_Compilation_Titles = {t.Report_Vehicle_Titles[0],
                                   pick("DATE INSTALL.", "INSTALL DATE"),
                                   pick("DATE TÉLÉC.", "DOWNLOAD DATE"),
                                   "NM(H)",
                                   "TO(H)",
                                   "DL(H)",
                                   pick("AR(H)", "ST(H)"),
                                   pick("MA(H)", "RU(H)"),
                                   "VERSION",
                                   pick("PÉRIODE (H)", "PERIOD (H)")};
    // Entry 0 is the period heading taken from the totals, not a code. The rest are the reading
    // table's column codes without "(H)", so a code changed in one place must be changed in the
    // other two.
    t.Report_Period_Codes = {t.Report_Total_Titles[1], "NM", "TO", "DL", pick("AR", "ST"), pick("MA", "RU")};
    // Same order as the codes above: period, NM, TO, DL, AR/ST, MA/RU.
    t.Report_Period_Descriptions = {
        pick("PÉRIODE D'ACQUISITION EN HEURE (DATE DE LA DERNIÈRE ACQUISITION - DATE DE L'INSTALLATION)",
             "ACQUISITION PERIOD IN HOURS (LAST ACQUISITION DATE - INSTALLATION DATE)"),
        pick("NOMBRE D'HEURES DE RALENTI MOTEUR AVEC CONDITIONS RENCONTRÉES", "IDLING WHEN CONDITIONS ARE MET"),
        pick("NOMBRE D'HEURES DE RALENTI MOTEUR SANS CONDITION (RPM INFÉRIEURE À SA LIMITE, EX:850)",
             "IDLING REGARDLESS OF CONDITIONS(RPM UNDER SET VALUE EX: 850)"),
        pick("NOMBRE D'HEURES DE RALENTI MOTEUR INUTILE COUPÉ (SI FONCTION D'ARRÊT NON PROGRAMMÉE)",
             "USELESS IDLING (IF ENGINE CUT OFF NOT PROGRAMMED)"),
        pick("NOMBRE D'HEURES DE RALENTI MOTEUR INUTILE COUPÉ (SI FONCTION D'ARRÊT PROGRAMMÉE)",
             "SAVED IDLING (IF ENGINE CUT OFF PROGRAMMED)"),
        pick("NOMBRE D'HEURES DE FONCTIONNEMENT DU MOTEUR DANS LA PÉRIODE", "TOTAL ENGINE RUN TIME DURING PERIOD")};
    t.Report_Ratio_Titles = {pick("PÉRIODE (HEURE)", "PERIOD (HOUR)"),
                             pick("RAPPORT TEMPS MARCHE MOTEUR/PÉRIODE", "RATIO RUNNING MOTOR TIME/PERIOD"),
                             pick("RAPPORT RALENTI COUPÉ/PÉRIODE", "RATIO USELESS IDLE TIME/PERIOD"),
                             pick("RAPPORT RALENTI TOTAL/PÉRIODE", "RATIO TOTAL IDLE TIME/PERIOD")};
    // Entry 0 is empty because the first row is the period itself, not a ratio. The codes quoted
    // in the other entries must stay those of the period code list.
    t.Report_Ratio_Codes = {QString(), pick("MA/PÉRIODE", "RU/PERIOD"), pick("(DL + AR)/PÉRIODE", "(DL + ST)/PERIOD"),
                            pick("TO/PÉRIODE", "TO/PERIOD")};
    // The period row has no unit here; its title already says hours.
    t.Report_Ratio_Units = {QString(), "%", "%", "%"};
    t.Report_Fuel_Title = pick("CONSOMMATION DE CARBURANT", "VEHICLE FUEL CONSUMPTION");
    t.Report_Fuel_Titles = {pick("PÉRIODE (JOURS)", "PERIOD (DAYS)"),
                            pick("PRIX MOYEN DE CARBURANT", "AVERAGE FUEL PRICE"),
                            pick("CONSOMMATION MOYENNE DE CARBURANT EN RALENTI", "AVERAGE IDLING FUEL CONSUMPTION"),
                            pick("ÉCONOMIE PENDANT LE PÉRIODE", "IDLING FUEL ECONOMY DURING PERIOD")};
    t.Report_Input_Prompt = pick("Entrer valeur", "Enter value");

    // Parallel to the fuel titles: days, price, consumption, money saved. Entries 1 and 2 are also
    // used for the vehicle figure headings further down.
    t.Report_Fuel_Units = {unit("jour(s)", "jour(s)", "day(s)", "day(s)"), unit("$/G", "$/L", "$/G", "$/L"),
                           unit("G/H", "L/H", "G/H", "L/H"), unit("US$", "$", "US$", "$")};
    // The units of the list above spelled out; entry 0 is empty as the days need no longer form.
    t.Report_Fuel_Unit_Names = {QString(), unit("US$/GALLON", "$/LITRES", "$/GALLON", "$/LITER"),
                                unit("GALLONS/HEURE", "LITRES/HEURE", "GALLONS/HOUR", "LITERS/HOUR"),
                                unit("$/PERIODE", "$/PERIODE", "$/PERIOD", "$/PERIOD")};
    t.Report_Wear_Title = pick("ESTIMATIONS-USURE", "WEAR & TEAR ESTIMATIONS");
    t.Report_Wear_Titles = {
        pick("KILOMÉTRAGE ÉQUIVALENT À 1 HEURE DE RALENTI (MINIMUM)", "MILEAGE EQUIVALENT OF IDLING 1 HOUR (MINIMUM)"),
        pick("KILOMÉTRAGE ÉQUIVALENT À 1 HEURE DE RALENTI (MAXIMUM)", "MILEAGE EQUIVALENT OF IDLING 1 HOUR (MAXIMUM)"),
        unit("RÉDUCTION DE KILOMÉTRAGE ESTIMÉE MINIMUM", "RÉDUCTION DE KILOMÉTRAGE ESTIMÉE MINIMUM",
             "ESTIMATED MINIMUM MILEAGE REDUCTION", "ESTIMATED MINIMUM MILES REDUCTION"),
        unit("RÉDUCTION DE KILOMÉTRAGE ESTIMÉE MAXIMUM", "RÉDUCTION DE KILOMÉTRAGE ESTIMÉE MAXIMUM",
             "ESTIMATED MAXIMUM MILEAGE REDUCTION", "ESTIMATED MAXIMUM MILES REDUCTION")};
    // One text serves all four wear rows and the two wear headings of the vehicle figures, so they
    // cannot drift apart.
    const QString wear_unit = unit("mile(s)", "km(s)", "mile(s)", "KM(s)");
    t.Report_Wear_Units = {wear_unit, wear_unit, wear_unit, wear_unit};
    t.Report_Emission_Title =
        pick("ESTIMATIONS DE RÉDUCTION DE CARBURANT PENDANT LE PERIODE", "GEG REDUCTION ESTIMATIONS FOR PERIOD");
    t.Report_Emission_Titles = {
        pick("ÉCONOMIE DE CARBURANT ESTIMÉE", "ESTIMATED FUEL SAVED"),
        pick("ÉMISSION MOYENNE DE CARBURANT POUR 1 HEURE DE RALENTI", "AVERAGE GEG EMISSION OF IDLING 1 HOUR"),
        pick("RÉDUCTION DE CARBURANT PENDANT LE PERIODE", "REDUCTION OF GEG DURING PERIOD"),
        pick("RÉDUCTION DE CO2 EN TONNES", "REDUCTION OF CO2 IN TONS")};
    // Rows in order: fuel saved, emission per idling hour, reduction by weight, reduction in tons.
    // Entry 1, the hourly rate, is reused in the vehicle figure headings.
    t.Report_Emission_Units = {unit("G", "L", "G", "L"), unit("LBS/H", "KGS/H", "LBS/H", "KGS/H"),
                               unit("LBS", "KGS", "LBS", "KGS"), unit("TONNES", "TONNES", "TONS", "TONS")};
    t.Report_Emission_Unit_Names = {unit("GALLONS", "LITRES", "GALlON", "LITERS"),
                                    unit("LIVRES/HEURES", "KILOGRAMMES/HEURE", "POUNDS/HOUR", "KILOGRAMS/HEURE"),
                                    unit("LIVRES", "KILOGRAMMES", "POUNDS", "KILOGRAMS"),
                                    unit("TONNES DE CO2", "TONNES DE CO2", "TONS OF CO2", "TONS OF CO2")};

    auto with_unit = [](const QString& title, const QString& u) { return title + " (" + u + ")"; };
    // Emission comes third here, whereas Summary_Layout::figure_formulas puts it last; match
    // columns to formulas by meaning, not by index. In English metric the first three read "PRICE
    // ($/L)", "CONSUMPT. (L/H)" and "EMISSION (KGS/H)".
    t.Report_Vehicle_Figure_Titles = {with_unit(pick("PRIX", "PRICE"), t.Report_Fuel_Units[1]),
                                      with_unit(pick("CONSOMM.", "CONSUMPT."), t.Report_Fuel_Units[2]),
                                      with_unit(pick("ÉMISSION", "EMISSION"), t.Report_Emission_Units[1]),
                                      with_unit(pick("USURE MIN", "WEAR MIN"), wear_unit),
                                      with_unit(pick("USURE MAX", "WEAR MAX"), wear_unit)};
    return t;
}

// Reads the three settings afresh and returns a new table by value, so a table already obtained
// keeps its old wording after a change of language or units.
Report_Title_Texts Current_Report_Texts() {
    return Report_Texts_For(LanguageProcess().LanguageID, Program_Settings.Unit_System,
                            edition().Product_Caption_Word);
}

QString Save_Failed_Title(int language, int code) {
    return (language == 1 ? QStringLiteral("Erreur: ") : QStringLiteral("Error: ")) + QString::number(code);
}

// Picks one sentence by the kind of failure, puts in the path where that helps, then adds the same
// closing sentence for every kind. The switch has no default: a new kind without a case would show
// only that closing sentence.
QString Save_Failed_Prompt(int language, const workbook::Save_Error& error) {
    const bool fr = language == 1;
    // For display only: on Windows "C:/a/b" is shown as "C:\a\b".
    const QString where = QDir::toNativeSeparators(error.path);
    auto pick = [fr](const char* french, const char* english) { return QString::fromUtf8(fr ? french : english); };
    QString text;
    switch (error.kind) {
    case workbook::Save_Error::Folder:
        // The path replaces %1 after the language is picked, so both wordings must hold the
        // marker.
        text = pick("Le dossier %1 ne peut pas être créé.", "The folder %1 cannot be created.").arg(where);
        break;
    case workbook::Save_Error::Scratch:
        // No path is named, since the failure concerns the temporary folder and not the workbook's
        // destination.
        text = pick("Aucun dossier temporaire n'est disponible pour construire le classeur.",
                    "No temporary folder is available to build the workbook.");
        break;
    case workbook::Save_Error::Text_Too_Long:
        text = pick("Le classeur %1 ne peut pas être construit : un texte du fichier dépasse ce qu'une cellule peut "
                    "contenir.",
                    "The workbook %1 cannot be built: a text of the file is longer than a cell can hold.")
                   .arg(where);
        break;
    case workbook::Save_Error::Read_Back:
        text = pick("Le classeur construit ne peut pas être relu.", "The built workbook cannot be read back.");
        break;
    case workbook::Save_Error::Disk_Full:
        text = pick("Le fichier %1 ne peut pas être écrit : le disque est plein.",
                    "The file %1 cannot be written: the disk is full.")
                   .arg(where);
        break;
    case workbook::Save_Error::Write:
        // Lists several possible causes because this kind does not tell them apart; a full disk
        // that was recognised as such has its own case above.
        text = pick("Le fichier %1 ne peut pas être écrit (dossier protégé en écriture, disque plein ou fichier "
                    "ouvert dans un autre programme).",
                    "The file %1 cannot be written (folder not writable, disk full or file open in another "
                    "program).")
                   .arg(where);
        break;
    case workbook::Save_Error::Build:
    // None shares the general wording, so even a call without a recorded failure kind gives a
    // complete sentence.
    case workbook::Save_Error::None:
        text = pick("Le classeur %1 ne peut pas être construit.", "The workbook %1 cannot be built.").arg(where);
        break;
    }
    // Nothing was replaced: a report saved before under that name is still there.
    return text + (fr ? QString::fromUtf8("\r\nUn classeur déjà enregistré sous ce nom reste tel quel.")
                      : QStringLiteral("\r\nA workbook saved before under that name stays as it was."));
}
