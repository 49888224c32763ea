#include "frame/util/InscricaoEstadual.h"
#include "frame/util/FuncoesTexto.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

// Rule notation: number of alternative rules, "-", length, "-", number of check digits, then for
// each check digit "/", position, "-", modulus, "-", weight set, "-", subtraction flag ("S": the
// digit is the modulus minus the remainder). Alternative rules are separated by "|".
QString regraDaTabela(const QString& uf)
{
    static const QHash<QString, QString> regras = [] {
        QHash<QString, QString> r;
        for (const char* u : {"AC", "DF"})
            r.insert(QLatin1String(u), QStringLiteral("1-13-2/12-11-29-S/13-11-29-S"));
        for (const char* u : {"AM", "AP", "CE", "ES", "GO", "MA", "MS", "PA", "PB", "PI", "SC", "SE"})
            r.insert(QLatin1String(u), QStringLiteral("1-09-1/09-11-29-S"));
        r.insert(QStringLiteral("BA"), QStringLiteral("2-08-2/07-10-29-S/08-10-29-S|2-08-2/07-11-29-S/08-11-29-S"));
        r.insert(QStringLiteral("MG"), QStringLiteral("1-13-2/12-10-00-S/13-11-00-S"));
        r.insert(QStringLiteral("MT"), QStringLiteral("1-11-1/11-11-29-S"));
        r.insert(QStringLiteral("PE"), QStringLiteral("1-14-1/14-11-00-S"));
        r.insert(QStringLiteral("PR"), QStringLiteral("1-10-2/09-11-27-S/10-11-27-S"));
        r.insert(QStringLiteral("RJ"), QStringLiteral("1-08-1/08-11-27-S"));
        r.insert(QStringLiteral("RN"), QStringLiteral("1-09-1/09-11-29-N"));
        r.insert(QStringLiteral("RO"), QStringLiteral("2-09-1/09-11-00-S/  -  -  - |2-14-1/14-11-29-S"));
        r.insert(QStringLiteral("RR"), QStringLiteral("1-09-1/09-09-81-N"));
        r.insert(QStringLiteral("RS"), QStringLiteral("1-10-1/10-11-29-S"));
        r.insert(QStringLiteral("SP"), QStringLiteral("1-12-2/09-11-00-N/12-11-00-N"));
        r.insert(QStringLiteral("TO"), QStringLiteral("1-11-1/11-11-00-S"));
        return r;
    }();
    return regras.value(uf);
}

// Forms of registration beside those of the table, in the same notation.
// BA with nine digits: the modulus is chosen by the second digit, the last check digit comes first.
const QString kBahiaNove = QStringLiteral("2-09-2/08-10-29-S/09-10-29-S|2-09-2/08-11-29-S/09-11-29-S");
// PE's current (eFisco) number: seven digits and two check digits.
const QString kPernambucoEFisco = QStringLiteral("1-09-2/08-11-29-S/09-11-29-S");
// RN's ten-digit number (weights 10 to 2).
const QString kRioGrandeDoNorteDez = QStringLiteral("1-10-1/10-11-00-N");
// TO's nine-digit number, without the two category digits of the eleven-digit form.
const QString kTocantinsNove = QStringLiteral("1-09-1/09-11-29-S");
// SP's rural producer ("P-0MMMSSSS.D/NNN"): one check digit at the ninth digit, none at the end.
const QString kSaoPauloProdutor = QStringLiteral("1-12-1/09-11-00-N");

struct Forma {
    QString regra;
    // A digit of 10 or 11 loses 10 instead of becoming 0 (RO, PE's fourteen-digit number).
    bool tiraDez = false;
    // BA: the last check digit is computed first, over the digits before both check digits.
    bool bahia = false;
    // The beginning every number of this form has (besides the state's own), empty when none.
    QString comeco = {};
};

// The weight sets "00" of the notation: one fixed set per state and check digit.
QString pesosFixos(const QString& uf, int digito)
{
    if (uf == u"MG")
        return digito == 1 ? QStringLiteral("12112121212") : QStringLiteral("32BA98765432");
    if (uf == u"PE")
        return QStringLiteral("5432198765432");
    if (uf == u"RO")
        return QStringLiteral("00065432");
    if (uf == u"SP")
        return digito == 1 ? QStringLiteral("1345678A") : QStringLiteral("32A98765432");
    if (uf == u"TO")
        return QStringLiteral("9800765432");
    if (uf == u"RN")
        return QStringLiteral("A98765432");
    return {};
}

// Weights of the digits before the check digit at `posicao`; empty when the set is unknown.
QString pesosDe(const QString& uf, int digito, int posicao, const QString& conjunto)
{
    const int inicio = 17 - posicao;
    if (conjunto == u"00")
        return pesosFixos(uf, digito);
    if (inicio < 0)
        return {};
    if (conjunto == u"27")
        return QStringLiteral("5432765432765432").mid(inicio, posicao - 1);
    if (conjunto == u"29")
        return QStringLiteral("9876543298765432").mid(inicio, posicao - 1);
    if (conjunto == u"81")
        return QStringLiteral("1234567812345678").mid(inicio, posicao - 1);
    return {};
}

int valorPeso(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return c == u'A' ? 10 : 11;
}

int valorDigito(QChar c) { return c.unicode() - u'0'; }

// A number field of a rule; -1 when it is not a number.
int campo(const QString& regra, int inicio, int tamanho)
{
    bool ok = false;
    const int n = regra.mid(inicio, tamanho).toInt(&ok);
    return ok ? n : -1;
}

// Amapá's number ranges over the first eight digits: 1 and 2 start the sum at 5 and 9; in range 2
// a digit of 11 becomes 1.
int faixaAmapa(int base)
{
    if (base >= 3000001 && base <= 3017000)
        return 1;
    if (base >= 3017001 && base <= 3019022)
        return 2;
    return 0;
}

// Goiás: a remainder of 1 gives the digit 1 in this range of the first eight digits, else 0.
bool faixaGoias(int base) { return base >= 10103105 && base <= 10119997; }
// Goiás: the one registration whose check digit may be 0 or 1.
constexpr int kGoiasDoisDigitos = 11094402;

// The beginnings a state's registrations must have (the others have none).
bool comecoValido(const QString& uf, const QString& d)
{
    static const QHash<QString, QStringList> comecos = {
        {QStringLiteral("AP"), {QStringLiteral("03")}},
        // 08 since the numbers beginning with 07 ran out (2020).
        {QStringLiteral("DF"), {QStringLiteral("07"), QStringLiteral("08")}},
        {QStringLiteral("MA"), {QStringLiteral("12")}},
        {QStringLiteral("MS"), {QStringLiteral("28"), QStringLiteral("50")}},
        // 75 to 79 since the numbers beginning with 15 ran out (2024).
        {QStringLiteral("PA"),
         {QStringLiteral("15"), QStringLiteral("75"), QStringLiteral("76"), QStringLiteral("77"),
          QStringLiteral("78"), QStringLiteral("79")}},
        {QStringLiteral("RR"), {QStringLiteral("24")}},
    };
    const auto it = comecos.constFind(uf);
    if (it == comecos.constEnd())
        return true;
    for (const QString& c : *it)
        if (d.startsWith(c))
            return true;
    return false;
}

bool confere(const QString& uf, const Forma& forma, const QString& digitos)
{
    const QString& r = forma.regra;
    const int tamanho = campo(r, 2, 2);
    const int quantos = campo(r, 5, 1);
    if (tamanho < 2 || quantos < 1 || quantos > 2)
        return false;
    const QString d = (QString(tamanho, u'0') + digitos).right(tamanho);
    const int base = d.left(8).toInt();
    const int faixaAP = uf == u"AP" ? faixaAmapa(base) : 0;

    for (int j = 1; j <= quantos; ++j) {
        const int f = 7 + 11 * (j - 1);
        const int posicao = campo(r, f, 2);
        const int modulo = campo(r, f + 3, 2);
        const bool subtrai = r.mid(f + 9, 1) == u"S";
        if (posicao < 2 || posicao > tamanho || modulo <= 0)
            return false;
        const QString pesos = pesosDe(uf, j, posicao, r.mid(f + 6, 2));
        if (pesos.size() != posicao - 1)
            return false;

        QString w = d;
        if (forma.bahia) {
            const QString inicio = d.left(tamanho - 2);
            w = j == 1 ? inicio + d.at(tamanho - 1) : inicio + d.at(tamanho - 1) + d.at(tamanho - 2);
        }

        int soma = faixaAP == 1 ? 5 : faixaAP == 2 ? 9 : 0;
        for (int i = 0; i < posicao - 1; ++i) {
            const int produto = valorDigito(w.at(i)) * valorPeso(pesos.at(i));
            // MG's first digit adds the decimal digits of each product.
            soma += uf == u"MG" && j == 1 ? produto / 10 + produto % 10 : produto;
        }
        if (uf == u"RN")
            soma *= 10;
        int digito = soma % modulo;
        if (subtrai)
            digito = modulo - digito;
        if (uf == u"AP" && digito == 11 && faixaAP == 2)
            digito = 1;
        else if (uf == u"GO" && digito == 10 && faixaGoias(base))
            digito = 1;
        else if (forma.tiraDez && digito >= 10)
            digito -= 10;
        if (digito >= 10)
            digito = 0;

        const int informado = valorDigito(w.at(posicao - 1));
        const bool goiasDuplo = uf == u"GO" && base == kGoiasDoisDigitos && (informado == 0 || informado == 1);
        if (informado != digito && !goiasDuplo)
            return false;
    }
    return d.startsWith(forma.comeco) && comecoValido(uf, d);
}

// BA: eight-digit numbers choose the modulus (10 or 11) by their first digit, nine-digit numbers
// by their second.
Forma formaBahia(const QString& digitos)
{
    const bool nove = digitos.size() >= 9;
    const QString d = (QString(9, u'0') + digitos).right(nove ? 9 : 8);
    const QChar escolha = d.at(nove ? 1 : 0);
    const QStringList regras = (nove ? kBahiaNove : regraDaTabela(QStringLiteral("BA"))).split(u'|');
    return {regras.at(QStringLiteral("0123458").contains(escolha) ? 0 : 1), false, true};
}

// A state's form of its own length, checked in place of the table's rule: the table's rule would
// read such a number with zeros added or digits dropped and accept numbers the state does not
// (PE's fourteen-digit digit adjustment on a nine-digit number, RN's nine-digit rule on the last
// nine digits of a ten-digit number, RO's nine-digit rule on the last nine digits of a fourteen-digit
// number). Empty when the table's rules apply.
QList<Forma> formaPropria(const QString& uf, const QString& digitos)
{
    if (uf == u"RO" && digitos.size() > 9)
        return {{regraDaTabela(uf).section(u'|', 1, 1), true}};
    if (uf == u"PE" && digitos.size() <= 9)
        return {{kPernambucoEFisco}};
    if (uf == u"RN" && digitos.size() >= 10)
        return {{kRioGrandeDoNorteDez, false, false, QStringLiteral("20")}};
    if (uf == u"TO" && digitos.size() <= 9)
        return {{kTocantinsNove}};
    return {};
}

// The forms a state has besides those of the table.
QList<Forma> formasAdicionais(const QString& uf, const QString& inscricao)
{
    if (uf == u"SP" && inscricao.trimmed().startsWith(u'P', Qt::CaseInsensitive))
        return {{kSaoPauloProdutor}};
    return {};
}

} // namespace

bool ValidaInscricaoEstadual(const QString& inscricao, const QString& uf)
{
    if (uf == u"AL")
        return true;
    const QString tabela = regraDaTabela(uf);
    if (tabela.isEmpty())
        return false;

    const QString digitos = SoDigitos(inscricao);

    QList<Forma> formas;
    if (uf == u"BA") {
        formas.append(formaBahia(digitos));
    } else if (formas = formaPropria(uf, digitos); formas.isEmpty()) {
        // RO's second rule (fourteen digits) is tried when the first (nine digits) fails.
        const bool tiraDez = uf == u"RO" || uf == u"PE";
        for (const QString& regra : tabela.split(u'|'))
            formas.append({regra, tiraDez});
        formas += formasAdicionais(uf, inscricao);
    }
    for (const Forma& forma : formas)
        if (confere(uf, forma, digitos))
            return true;
    return false;
}
