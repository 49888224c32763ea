/*
 * Turns a component's title list into the bytes of one CNAB remittance file, held in memory until
 * the caller gets it. montaRemessa is the way in: it picks a CNAB 400 writer here by bank number,
 * or hands the list to remessa240. Each 400 writer adds a header, the title records and a trailer,
 * with one running line number through them. Movement code, document kind, registration type,
 * address and protest days come from small shared functions, which the 240 writer uses too. A
 * value with no code for the bank throws, so the caller gets a whole file or none.
 */
#include "slips/motor/RemessaCnab.h"

#include "platform/core/Erro.h"
#include "slips/motor/CampoCnab.h"
#include "slips/motor/ContaBanco.h"
#include "slips/motor/ContratoCnab.h"
#include "slips/motor/RemessaCnabComum.h"

#include <QHash>

namespace zv::boletos::remessa {

using cnab::Linha;

namespace {

using Tabela = QHash<int, QString>;

// Each layout's movement codes by occurrence kind; the kinds a bank's manual has no code for are
// not in its table.
Tabela comMovimentosComuns(Tabela proprios)
{
    // Codes shared by several banks. Kinds 33 and 43 both end as "31", so the occurrence kind
    // cannot be read back from the code.
    const Tabela comum{{0, QStringLiteral("01")},  {1, QStringLiteral("02")}, {3, QStringLiteral("04")},
                       {4, QStringLiteral("05")},  {7, QStringLiteral("06")}, {9, QStringLiteral("09")},
                       {33, QStringLiteral("31")}, {43, QStringLiteral("31")}};
    // Only the missing kinds are filled in, so a bank's own code wins over the common one should
    // both tables hold the same kind.
    for (auto i = comum.constBegin(); i != comum.constEnd(); ++i)
        if (!proprios.contains(i.key()))
            proprios.insert(i.key(), i.value());
    return proprios;
}

// The tables are built once and live for the whole run, which is why a reference can be answered.
// The same kind may differ by table: 10 is "18" for Itaú but "10" in febraban, and 18 is "08" for
// Itaú but "31" there.
const Tabela& movimentos(const TComponenteBoleto& c)
{
    static const Tabela itau = comMovimentosComuns({{17, "07"}, {18, "08"}, {25, "07"}, {26, "10"}, {10, "18"}, {12, "11"}});
    static const Tabela bradesco = comMovimentosComuns({{17, "07"}, {18, "08"}, {25, "07"}, {26, "10"}, {10, "18"}, {12, "19"}});
    static const Tabela febraban = comMovimentosComuns({{5, "07"}, {6, "08"}, {10, "10"}, {12, "11"}, {13, "13"}, {37, "12"}, {18, "31"}});
    // Banco do Nordeste: no cancellation of a rebate; 07 the company's use, 08 its number.
    static const Tabela nordeste{{0, "01"}, {1, "02"}, {3, "04"}, {7, "06"}, {9, "09"}, {17, "07"}, {25, "07"},
                                 {18, "08"}, {26, "10"}, {33, "31"}, {43, "31"}};
    // Santander: 10/11 grant and cancel a discount, 18 stops a protest, 47 the face value.
    static const Tabela santander = comMovimentosComuns({{5, "10"}, {6, "11"}, {10, "18"}, {17, "07"}, {25, "07"},
                                                         {18, "08"}, {26, "98"}, {38, "47"}});
    // Sicoob: entry, write-off, due date, protest and its withdrawal, other data.
    static const Tabela sicoob{{0, "01"}, {1, "02"}, {7, "06"}, {9, "09"}, {10, "10"}, {12, "11"},
                               {18, "31"}, {33, "31"}, {43, "31"}};
    // The collection type decides first and the layout is not looked at here. A type without a
    // case of its own goes on to the choice by layout and bank number below.
    switch (c.tipoCobranca) {
    case TTipoCobranca::cobItau: return itau;
    case TTipoCobranca::cobBradesco: return bradesco;
    case TTipoCobranca::cobBancoDoNordeste: return nordeste;
    case TTipoCobranca::cobSantander: return santander;
    case TTipoCobranca::cobBancoob: return sicoob;
    default: break;
    }
    // Reached only by types without their own case. In CNAB 400, bank 237 takes Bradesco's codes
    // and other banks take Itaú's.
    const QString b = c.banco.numeroBanco().trimmed();
    if (c.layoutRemessa == TLayoutRemessa::c400)
        return b == QLatin1String("237") ? bradesco : itau;
    return febraban; // 001, 047, 104 and Sicredi
}

} // namespace

// The code to write for an occurrence kind at the component's bank. There is no default code: kind
// 4 is "05" for Itaú but missing from the nordeste table, so there it throws and stops the whole
// remittance instead of sending another instruction.
QString codigoMovimento(const TComponenteBoleto& c, int ocorrencia)
{
    const Tabela& t = movimentos(c);
    const auto i = t.constFind(ocorrencia);
    if (i == t.constEnd())
        throw zv::Erro(QStringLiteral("A ocorrência de remessa %1 não é aceita pelo banco %2.")
                           .arg(ocorrencia)
                           .arg(c.banco.numeroBanco().trimmed()));
    return i.value();
}

// Two-digit form, used by the CNAB 400 records. Whatever is not Juridica is written as "01".
QString tipoInscricao2(TTipoInscricao t) { return t == TTipoInscricao::Juridica ? QStringLiteral("02") : QStringLiteral("01"); }
// One-digit form of the same choice, used by the CNAB 240 records.
QString tipoInscricao1(TTipoInscricao t) { return t == TTipoInscricao::Juridica ? QStringLiteral("2") : QStringLiteral("1"); }

// Street and number only; the district has its own field where the layout carries one. The blank
// between them stays even when the number is empty.
QString enderecoSacado(const TSacado& s) { return s.logradouro.trimmed() + QLatin1Char(' ') + s.numero.trimmed(); }

// Days counted from the due date: due on 10 March with protest on 15 March gives 5. Without a
// protest date it gives 0, so callers that must tell "no protest" from "0 days" test DataProtesto
// themselves.
int diasProtesto(const TTituloBoleto& t) { return t.DataProtesto.isValid() ? int(t.Vencimento.daysTo(t.DataProtesto)) : 0; }

// The two-digit code of the title's document kind in the given table. The account may hold a
// letter code, which is looked up, or the bank's number, which is used as it is.
QString codigoEspecie(const TComponenteBoleto& c, const TTituloBoleto& t, TabelaEspecie tabela)
{
    const QString e = cnab::textoCnab(t.EspecieDoc).trimmed();
    // One or two digits count as a finished code: "4" becomes "04" and no table is consulted, so a
    // number the table does not list also passes.
    if (!e.isEmpty() && e.size() <= 2 && cnab::soDigitosCnab(e) == e)
        return e.rightJustified(2, QLatin1Char('0'));
    // The tables cannot be swapped: DM is "01" for Itaú, "02" in febraban and "03" for Sicredi,
    // and DS is "08", "04" and "05" in the same order.
    static const QHash<QString, QString> itau{{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                              {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                              {"DD", "15"}, {"EC", "16"}, {"PS", "17"}, {"OU", "99"}};
    static const QHash<QString, QString> bradesco{{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"RC", "05"},
                                                  {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    static const QHash<QString, QString> nordeste{{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"RC", "05"}, {"OU", "19"}};
    static const QHash<QString, QString> febraban{
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}, {"OU", "99"}};
    // There is no OU entry here, so a title of that kind is refused for Santander although the
    // other tables accept it.
    static const QHash<QString, QString> santander{{"DM", "02"}, {"DS", "04"}, {"LC", "07"}, {"NP", "12"},
                                                   {"NR", "13"}, {"RC", "17"}, {"AP", "20"}, {"BCC", "31"},
                                                   {"BDP", "32"}, {"CH", "97"}, {"ND", "98"}};
    // Sicredi's duplicates are the electronic ones (por indicação): DM is its DMI, DS its DSI.
    static const QHash<QString, QString> sicredi{{"DM", "03"},  {"DMI", "03"}, {"DS", "05"}, {"DSI", "05"},
                                                 {"DR", "06"},  {"LC", "07"},  {"NP", "12"}, {"NPR", "13"},
                                                 {"NS", "16"},  {"RC", "17"},  {"ND", "19"}, {"OU", "99"}};
    // Starting from a real table keeps the pointer valid whatever value the switch receives.
    const QHash<QString, QString>* h = &febraban;
    switch (tabela) {
    case TabelaEspecie::Itau400: h = &itau; break;
    case TabelaEspecie::Bradesco400: h = &bradesco; break;
    case TabelaEspecie::Nordeste400: h = &nordeste; break;
    case TabelaEspecie::Febraban240: h = &febraban; break;
    case TabelaEspecie::Santander240: h = &santander; break;
    case TabelaEspecie::Sicredi240: h = &sicredi; break;
    }
    // An unknown or empty kind finds no entry and throws, naming the kind as the account holds it
    // so that the user can correct the bank record.
    const auto i = h->constFind(e);
    if (i == h->constEnd())
        throw zv::Erro(QStringLiteral("A espécie do documento \"%1\" da conta não é aceita no arquivo de remessa do banco %2. "
                                      "Verifique a espécie no cadastro de banco.")
                           .arg(t.EspecieDoc.trimmed(), c.banco.numeroBanco().trimmed()));
    return i.value();
}

namespace {

// ---- CNAB 400 -----------------------------------------------------------------------------------

// Itaú keeps the account as five digits and its check digit (DAC).
QString contaItau(const TCedente& ced) { return cnab::soDigitosCnab(ced.conta).left(5); }

// Itaú's file: a header, one record "1" per title, a record "2" after each title that has a fine,
// and the trailer. The number of lines therefore depends on the fines, not just on the number of
// titles.
QByteArray itau400(const TComponenteBoleto& c, const QDate& dia)
{
    const TCedente& ced = c.cedente;
    QByteArray r;
    // Each line takes the current number and moves it on. Two titles, the first with a fine, give
    // header 1, title 2, fine 3, title 4 and trailer 5.
    int seq = 1;
    r += Linha()
             .a(QStringLiteral("0"), 1).a(QStringLiteral("1"), 1).a(QStringLiteral("REMESSA"), 7).n(QStringLiteral("01"), 2)
             .a(QStringLiteral("COBRANCA"), 15).n(ced.agencia, 4).zeros(2).n(contaItau(ced), 5).n(ced.contaDigito, 1).brancos(8)
             .a(ced.nome, 30).n(QStringLiteral("341"), 3).a(QStringLiteral("BANCO ITAU SA"), 15).d(dia, 6).brancos(294)
             .n(seq++, 6)
             .fecha(400);
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        const QString ocorrencia = codigoMovimento(c, t.OcorrenciaRemessa);
        // The second instruction only says that there is a protest; its number of days goes near
        // the end of the same record, and both depend on DataProtesto being valid.
        const QString instrucao2 = t.DataProtesto.isValid() ? QStringLiteral("09") : QStringLiteral("00");
        // The widths add up to 400, so changing one field shifts all those after it unless a
        // filler makes up the difference. The discount date is passed empty when the discount is
        // zero, so that a date left in the title does not announce a discount.
        r += Linha()
                 .a(QStringLiteral("1"), 1).a(tipoInscricao2(ced.tipoInscricao), 2).documento(ced.cnpjCpf, 14).n(ced.agencia, 4).zeros(2)
                 .n(contaItau(ced), 5).n(ced.contaDigito, 1).brancos(4).zeros(4).a(t.SeuNumero, 25).n(t.NossoNumero, 8).zeros(13)
                 .n(t.Carteira, 3).brancos(21).a(QStringLiteral("I"), 1).n(ocorrencia, 2).a(t.NumeroDocumento, 10)
                 .d(t.Vencimento, 6).v(t.ValorDocumento, 13).n(QStringLiteral("341"), 3).zeros(5)
                 .n(codigoEspecie(c, t, TabelaEspecie::Itau400), 2)
                 .a(t.Aceite == TAceite::atSim ? QStringLiteral("A") : QStringLiteral("N"), 1).d(t.DataDocumento, 6)
                 .n(t.Instrucao1.isEmpty() ? QStringLiteral("00") : t.Instrucao1, 2).n(instrucao2, 2).v(t.ValorMoraJuros, 13)
                 .d(t.ValorDesconto.ehZero() ? QDate() : t.DataDesconto, 6).v(t.ValorDesconto, 13).zeros(13)
                 .v(t.ValorAbatimento, 13).a(tipoInscricao2(t.Sacado.tipoInscricao), 2).documento(t.Sacado.cnpjCpf, 14)
                 .a(t.Sacado.nome, 30).brancos(10).a(enderecoSacado(t.Sacado), 40).a(t.Sacado.bairro, 12).n(t.Sacado.cep, 8)
                 .a(t.Sacado.cidade, 15).a(t.Sacado.uf, 2).brancos(30).brancos(4).d(t.DataMoraJuros, 6)
                 .n(t.DataProtesto.isValid() ? t.Vencimento.daysTo(t.DataProtesto) : 0, 2).brancos(1).n(seq++, 6)
                 .fecha(400);
        // Itaú carries the fine in its optional record "2" after the title: code 2 (a percentage),
        // the day it starts and the rate.
        if (!t.PercentualMulta.ehZero())
            r += Linha()
                     .a(QStringLiteral("2"), 1).n(QStringLiteral("2"), 1).d(t.DataMulta, 8).v(t.PercentualMulta, 13)
                     .brancos(371).n(seq++, 6)
                     .fecha(400);
    }
    // After the loop seq already holds the next free number, so the trailer uses it without moving
    // it on.
    r += Linha().a(QStringLiteral("9"), 1).brancos(393).n(seq, 6).fecha(400);
    return r;
}

// Unlike Itaú's, this header carries the remittance sequence number, and the fine sits inside the
// title record. The file thus has one line per title plus two.
QByteArray bradesco400(const TComponenteBoleto& c, int sequencia, const QDate& dia)
{
    const TCedente& ced = c.cedente;
    QByteArray r;
    int seq = 1;
    r += Linha()
             .a(QStringLiteral("0"), 1).a(QStringLiteral("1"), 1).a(QStringLiteral("REMESSA"), 7).n(QStringLiteral("01"), 2)
             .a(QStringLiteral("COBRANCA"), 15).n(ced.codigoCedente, 20).a(ced.nome, 30).n(QStringLiteral("237"), 3)
             .a(QStringLiteral("BRADESCO"), 15).d(dia, 6).brancos(8).a(QStringLiteral("MX"), 2).n(sequencia, 7).brancos(277)
             .n(seq++, 6)
             .fecha(400);
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        const QString ocorrencia = codigoMovimento(c, t.OcorrenciaRemessa);
        const bool multa = !t.PercentualMulta.ehZero();
        // Seventeen digits: "0", portfolio (3), agency (5), account (7) and check digit (1).
        // Portfolio 09, agency 1234 and account 56789-0 give 0 009 01234 0056789 0. Longer values
        // keep their last digits, shorter ones get zeros on the left.
        const QString empresa = QStringLiteral("0") + cnab::soDigitosCnab(t.Carteira).right(3).rightJustified(3, QLatin1Char('0'))
                                + cnab::soDigitosCnab(ced.agencia).right(5).rightJustified(5, QLatin1Char('0'))
                                + cnab::soDigitosCnab(ced.conta).right(7).rightJustified(7, QLatin1Char('0'))
                                + cnab::soDigitosCnab(ced.contaDigito).right(1).rightJustified(1, QLatin1Char('0'));
        // The fine's code and rate go together, "2" with the rate or "0" with zero. The protest
        // works the same way: "06" is followed by its days, "00" by 0.
        r += Linha()
                 .a(QStringLiteral("1"), 1).zeros(5).zeros(1).zeros(5).zeros(7).zeros(1).n(empresa, 17).a(t.SeuNumero, 25)
                 .zeros(3).n(multa ? QStringLiteral("2") : QStringLiteral("0"), 1).v(t.PercentualMulta, 4)
                 .n(t.NossoNumero, 11).a(t.DigitoNossoNumero, 1).zeros(10).n(QStringLiteral("2"), 1).a(QStringLiteral("N"), 1)
                 .brancos(10).brancos(1).n(QStringLiteral("2"), 1).brancos(2).n(ocorrencia, 2).a(t.NumeroDocumento, 10)
                 .d(t.Vencimento, 6).v(t.ValorDocumento, 13).zeros(3).zeros(5)
                 .n(codigoEspecie(c, t, TabelaEspecie::Bradesco400), 2).a(QStringLiteral("N"), 1)
                 .d(t.DataDocumento, 6).n(t.DataProtesto.isValid() ? QStringLiteral("06") : QStringLiteral("00"), 2)
                 .n(t.DataProtesto.isValid() ? t.Vencimento.daysTo(t.DataProtesto) : 0, 2).v(t.ValorMoraJuros, 13)
                 .d(t.ValorDesconto.ehZero() ? QDate() : t.DataDesconto, 6).v(t.ValorDesconto, 13).zeros(13)
                 .v(t.ValorAbatimento, 13).a(tipoInscricao2(t.Sacado.tipoInscricao), 2).documento(t.Sacado.cnpjCpf, 14)
                 .a(t.Sacado.nome, 40).a(enderecoSacado(t.Sacado), 40).brancos(12).n(t.Sacado.cep, 8).brancos(60).n(seq++, 6)
                 .fecha(400);
    }
    r += Linha().a(QStringLiteral("9"), 1).brancos(393).n(seq, 6).fecha(400);
    return r;
}

// Banco do Nordeste: the account of seven digits and its check digit, the slip's operation code
// written as its portfolio letter, acceptance "A" or "B", the fine in whole percent.
QByteArray nordeste400(const TComponenteBoleto& c, const QDate& dia)
{
    const TCedente& ced = c.cedente;
    // Agency, account and portfolio come from this contract data and not from the beneficiary's
    // raw fields. In the check below the length test matters: contains looks for a piece of text,
    // so "23" or an empty portfolio would pass it alone.
    const ContratoCnab k = contratoCnab(c);
    // Portfolios 1 to 7 and 0 or I (simplified collection), by the remittance manual.
    if (k.carteiraNordeste.size() != 1 || !QStringLiteral("01234567I").contains(k.carteiraNordeste))
        throw zv::Erro(QStringLiteral("A carteira \"%1\" da conta do Banco do Nordeste não tem código no arquivo de remessa "
                                      "(operações 21, 31, 41 ou 51). Verifique a carteira no cadastro de banco.")
                           .arg(c.banco.carteira().trimmed()));
    QByteArray r;
    int seq = 1;
    // The three positions at 101-103 of the header: blanks when there is no beneficiary code,
    // instead of a numeric field that would look like a code.
    Linha usuario;
    if (k.codigoBeneficiario.isEmpty())
        usuario.brancos(3);
    else
        usuario.n(k.codigoBeneficiario, 3);
    r += Linha()
             .a(QStringLiteral("0"), 1).a(QStringLiteral("1"), 1).a(QStringLiteral("REMESSA"), 7).n(QStringLiteral("01"), 2)
             .a(QStringLiteral("COBRANCA"), 15).n(k.agencia, 4).zeros(2).n(k.conta, 7).n(k.contaDigito, 1).brancos(6)
             .a(ced.nome, 30).n(QStringLiteral("004"), 3).a(QStringLiteral("B.DO NORDESTE"), 15).d(dia, 6).junta(usuario, 3)
             .brancos(291).n(seq++, 6)
             .fecha(400);
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        const QString ocorrencia = codigoMovimento(c, t.OcorrenciaRemessa);
        // Without a protest the days field gets 99, not the 0 of diasProtesto, since a protest on
        // the due date itself would also give 0. The fine is written in two positions with no
        // decimals.
        r += Linha()
                 .a(QStringLiteral("1"), 1).brancos(16).n(k.agencia, 4).zeros(2).n(k.conta, 7).n(k.contaDigito, 1)
                 .v(t.PercentualMulta, 2, 0).brancos(4).a(t.SeuNumero, 25).n(t.NossoNumero, 7).n(t.DigitoNossoNumero, 1)
                 .zeros(10).zeros(6).zeros(13).brancos(8).a(k.carteiraNordeste, 1).n(ocorrencia, 2).a(t.NumeroDocumento, 10)
                 .d(t.Vencimento, 6).v(t.ValorDocumento, 13).n(QStringLiteral("004"), 3).zeros(4).brancos(1)
                 .n(codigoEspecie(c, t, TabelaEspecie::Nordeste400), 2)
                 .a(letraAceite(c.banco, t.Aceite), 1).d(t.DataDocumento, 6).zeros(4)
                 .v(t.ValorMoraJuros, 13).d(t.ValorDesconto.ehZero() ? QDate() : t.DataDesconto, 6).v(t.ValorDesconto, 13)
                 .zeros(13).v(t.ValorAbatimento, 13).a(tipoInscricao2(t.Sacado.tipoInscricao), 2).documento(t.Sacado.cnpjCpf, 14)
                 .a(t.Sacado.nome, 40).a(enderecoSacado(t.Sacado), 40).a(t.Sacado.bairro, 12).n(t.Sacado.cep, 8)
                 .a(t.Sacado.cidade, 15).a(t.Sacado.uf, 2).brancos(40).n(t.DataProtesto.isValid() ? diasProtesto(t) : 99, 2)
                 .a(QStringLiteral("0"), 1).n(seq++, 6)
                 .fecha(400);
    }
    r += Linha().a(QStringLiteral("9"), 1).brancos(393).n(seq, 6).fecha(400);
    return r;
}

} // namespace

} // namespace zv::boletos::remessa

namespace zv::boletos {

// Only Bradesco and the 240 writer put the sequence number in the file; the Itaú and Nordeste
// writers take just the date.
QByteArray montaRemessa(const TComponenteBoleto& componente, int sequencia, const QDateTime& geracao)
{
    using namespace remessa;
    // Without this check the writers would produce a file with headers and trailers and no title.
    if (componente.ListadeBoletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum boleto para a remessa."));
    const QString b = componente.banco.numeroBanco().trimmed();
    // Three of these numbers, 008, 033 and 053, belong to Santander, whose 240 file is written
    // under 033.
    static const QStringList bancos240{QStringLiteral("001"), QStringLiteral("047"), QStringLiteral("104"),
                                       QStringLiteral("008"), QStringLiteral("033"), QStringLiteral("053"),
                                       QStringLiteral("748"), QStringLiteral("756")};
    // Layout and bank must agree. Bank 001 set to CNAB 400 matches none of the three numbers, and
    // 341 in CNAB 240 is not in the list; both fall through to the error at the end.
    if (componente.layoutRemessa == TLayoutRemessa::c400) {
        if (b == QLatin1String("341"))
            return itau400(componente, geracao.date());
        if (b == QLatin1String("237"))
            return bradesco400(componente, sequencia, geracao.date());
        if (b == QLatin1String("004"))
            return nordeste400(componente, geracao.date());
    } else if (bancos240.contains(b)) {
        // The full date and time is passed on because most 240 profiles write the hour in the file
        // header.
        return remessa240(componente, sequencia, geracao);
    }
    throw zv::Erro(QStringLiteral("O banco %1 não está disponível para boletos com remessa!").arg(b));
}

} // namespace zv::boletos
