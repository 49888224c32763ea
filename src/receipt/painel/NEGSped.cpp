/*
 * Chooses the PIS/COFINS CST for a received item and writes the two matching credit rates into the
 * caller's variables. One path decides from the tax regime, ICMS CST and CFOP, and consults the
 * NCM lists only when none of those has settled the answer. A second path maps the PIS CST of the
 * product's classification and ignores the lists. A last helper only zeroes rates for a CST
 * already chosen. No state is kept between calls.
 */
#include "receipt/painel/NEGSped.h"

#include "domain/classificacao/NegNcm.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// A number list: single numbers and ranges (first, last).
using Faixas = std::initializer_list<std::pair<int, int>>;

// Both ends of a range count. No range in the lists reaches down to 0, so the 0 that prefixo
// returns for an empty or non-numeric NCM matches nothing.
bool contem(Faixas faixas, int n)
{
    return std::any_of(faixas.begin(), faixas.end(), [n](const auto& f) { return n >= f.first && n <= f.second; });
}

// The number of the NCM's first `tamanho` characters; 0 when they are not a number.
int prefixo(const QString& ncm, int tamanho)
{
    // The conversion drops leading zeros, which is why the lists omit them: "02013000" cut to 4
    // characters gives 201, inside (201, 204).
    bool ok = false;
    const int n = ncm.left(tamanho).toInt(&ok);
    return ok ? n : 0;
}

// The numbers must be written for prefixes of exactly `tamanho` characters. Faixas only refers to
// its numbers, so a copy of an entry shares them instead of owning them.
struct ListaNcm {
    int tamanho;
    Faixas numeros;
    const char* cst;
};

// The NCM lists without credit, tested in this order: a later list that holds the NCM overrides an
// earlier one.
const ListaNcm ListasSemCredito[] = {
    {4, {{2201, 2203}, {3004, 3004}, {3303, 3307}, {4011, 4011}, {4013, 4013}, {8429, 8429}, {8432, 8437}, {8701, 8706}}, "70"},
    {4, {{201, 204}, {207, 207}, {209, 209}, {302, 304}, {407, 407}, {1001, 1001}, {1507, 1514}, {2201, 2201}, {2202, 2202},
         {3306, 3306}, {8713, 8713}, {8802, 8802}}, "73"},
    {5, {{2062, 2062}, {2101, 2101}, {90213, 90213}}, "73"},
    {6, {{10511, 10511}, {110220, 110220}, {110313, 110313}, {110620, 110620}, {300230, 300230}, {902110, 902110}}, "73"},
    {6, {{220710, 220710}, {731029, 731029}, {842481, 842481}, {843320, 843320}}, "70"},
    {7, {{2207201, 2207201}, {3002101, 3002103}, {3002201, 3002202}, {3006301, 3006302}}, "70"},
    {8, {{3036990, 3036990}, {3047400, 3047400}, {7032010, 7032010}, {7039010, 7039010}, {7133321, 7133321}, {7133399, 7133399},
         {8011100, 8011100}, {8062000, 8062000}, {8119000, 8119000}, {10063011, 10063011}, {10063019, 10063019},
         {10063021, 10063021}, {15071000, 15071000}, {17011400, 17011400}}, "73"},
    {8, {{21069010, 21069010}, {22089000, 22089000}, {24022000, 24022000}, {27101159, 27101159}, {27101259, 27101259},
         {27101911, 27101911}, {27101921, 27101921}, {27111910, 27111910}, {30029020, 30029020}, {30029092, 30029092},
         {30029099, 30029099}, {30051010, 30051010}, {30066000, 30066000}, {33051000, 33051000}, {33059000, 33059000},
         {34011190, 34011190}, {34012010, 34012010}, {38249029, 38249029}, {38260000, 38260000}, {84324000, 84324000},
         {84328000, 84328000}, {84333000, 84333000}, {84334000, 84334000}, {96032100, 96032100}}, "70"},
};

QString semCredito(const char* cst, double& aliquotaPis, double& aliquotaCofins)
{
    aliquotaPis = 0;
    aliquotaCofins = 0;
    return QString::fromLatin1(cst);
}

} // namespace

QString TNEGSped::retornarCstPisCofinsEntrada(const QString& tipo_Fiscal, const QString& CstIcms, const QString& CFOP,
                                              const QString& /*comercializacaoConsumo*/, double& aliquotaPis,
                                              double& aliquotaCofins, int /*cdproduto*/, const QString& NCM)
{
    if (tipo_Fiscal != QLatin1String("R"))
        return semCredito("70", aliquotaPis, aliquotaCofins);
    // A CSOSN (four characters) belongs to the simplified regime: no credit.
    if (CstIcms.length() == 4)
        return semCredito("70", aliquotaPis, aliquotaCofins);
    // The CFOP is compared as exact text, so one written with a dot or spaces would miss these
    // cases and go on to the NCM lists.
    if (CFOP == QLatin1String("1152") || CFOP == QLatin1String("2152"))
        return semCredito("73", aliquotaPis, aliquotaCofins);
    if (CFOP == QLatin1String("1910") || CFOP == QLatin1String("2910") || CFOP == QLatin1String("1920")
        || CFOP == QLatin1String("2920"))
        return semCredito("70", aliquotaPis, aliquotaCofins);

    // The credit is set first because a matching list zeroes both rates. The loop must not stop at
    // the first match: NCM 22011000 gets "70" from the first list, then "73" from the second, and
    // ends as "73".
    QString cst = QStringLiteral("50");
    aliquotaPis = 1.65;
    aliquotaCofins = 7.6;
    for (const ListaNcm& lista : ListasSemCredito)
        if (contem(lista.numeros, prefixo(NCM, lista.tamanho)))
            cst = semCredito(lista.cst, aliquotaPis, aliquotaCofins);
    return cst;
}

QString TNEGSped::regraPadrao(int cdproduto, double& aliquotaPis, double& aliquotaCofins)
{
    return regraPadraoDoCst(TNegNcm::getCstPis(cdproduto), aliquotaPis, aliquotaCofins);
}

QString TNEGSped::regraPadraoDoCst(const QString& cstPisNcm, double& aliquotaPis, double& aliquotaCofins)
{
    bool ok = false;
    const int cst = cstPisNcm.trimmed().toInt(&ok);
    // Comparing as a number makes "01" and "1" equal.
    if (ok && cst == 1) {
        aliquotaPis = 1.65;
        aliquotaCofins = 7.6;
        return QStringLiteral("50");
    }
    aliquotaPis = 0;
    aliquotaCofins = 0;
    // An empty or non-numeric text ends here, with both rates already 0.
    if (!ok)
        return QStringLiteral("70");
    switch (cst) {
    case 5: return QStringLiteral("75");
    case 6: return QStringLiteral("73");
    case 49: return QStringLiteral("99");
    default: return QStringLiteral("70");
    }
}

void TNEGSped::setAliquotasEntrada(const QString& cst, double& aliquotaPis, double& aliquotaCofins)
{
    bool ok = false;
    const int n = cst.trimmed().toInt(&ok);
    // For any other CST the rates stay as the caller passed them, so they must hold a value
    // beforehand.
    if (ok && n >= 70 && n <= 75) {
        aliquotaPis = 0;
        aliquotaCofins = 0;
    }
}
