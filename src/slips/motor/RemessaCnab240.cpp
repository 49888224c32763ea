// CNAB 240 remittances: one writer for every bank served in 240; what sets a bank apart (its
// identification in the headers, the first fields of segment P, its codes and fillers) is its
// profile, each field at the position the bank's manual gives it.
#include "platform/core/Erro.h"
#include "slips/motor/CampoCnab.h"
#include "slips/motor/ContratoCnab.h"
#include "slips/motor/RemessaCnabComum.h"

#include <functional>

namespace zv::boletos::remessa {

namespace {

using cnab::Linha;
using PedacoTitulo = std::function<Linha(const TTituloBoleto&)>;

// What one bank puts into the shared 240-position records. The numbers in the field names are
// positions in the line, both ends included, so p18a77 must fill 60 positions and lote18a73 56.
// Fields are filled once per file by a perfil function; the ones that are functions run later,
// while remessa240 writes the titles and the batch trailer.
struct Perfil240 {
    QString nomeBanco;               // file header 103-132
    QString versaoArquivo;           // file header 164-166
    QString versaoLote;              // batch header 14-16
    Linha arquivo9a72;               // blanks, registration, the store's identification at the bank
    bool horaArquivo = true;         // 152-157: the time, or blanks
    // 74 positions that close the file header.
    Linha arquivo167a240;
    // Blanks unless the bank wants something else; Caixa's profile sets "00".
    QString lote12a13 = QStringLiteral("  ");
    // Registration and the account's identification in the batch header; its registration field is
    // one position wider than the file header's in most profiles.
    Linha lote18a73;
    Linha lote200a240;
    PedacoTitulo p18a77;             // account and slip number
    // The single position of segment P after the five zeros that follow the face value.
    QString p106 = QStringLiteral(" ");
    // Chooses the table codigoEspecie looks the document kind up in.
    TabelaEspecie especie = TabelaEspecie::Febraban240;
    // Interest code written when the title has no interest; with interest the code is "1" for
    // every bank.
    QString jurosIsento = QStringLiteral("3");
    bool jurosDesdeVencimento = false; // 119-126: the due date instead of the interest date
    PedacoTitulo p221a240;           // protest, write-off, currency
    // The 87 positions after the payer's address in segment Q.
    Linha q154a240;
    // The 24 positions of segment R just before the fine.
    Linha r42a65;
    bool multaDesdeVencimento = false; // R 67-74: the due date instead of the fine date
    Linha r180a240;
    // Gets the number of titles and the sum of their face values, and must answer 217 positions
    // even when the bank wants neither.
    std::function<Linha(int titulos, zv::Currency total)> trailerLote24a240;
    Linha trailerArquivo30a240;
};

// Exactly `tamanho` digits: "7" in three gives "007", and "12345" in three gives "345", the
// leading digits being dropped.
QString digitos(const QString& s, int tamanho) { return cnab::soDigitosCnab(s).right(tamanho).rightJustified(tamanho, QLatin1Char('0')); }

// Days from the due date to the write-off: due on 1 March with write-off on 31 March gives 30. A
// missing date, or one not after the due date, gives 0, which the profiles read as no term of its
// own.
int diasBaixa(const TTituloBoleto& t)
{
    return t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento ? int(t.Vencimento.daysTo(t.DataBaixa)) : 0;
}

// Banco do Brasil's agreement (20 positions): agreement, "0014", portfolio and variation; Banese its code.
QString convenio240(const TComponenteBoleto& c)
{
    // For 001 the pieces make 9 + 4 + 2 + 3 digits and two blanks, 20 in all. Agreement 1234567,
    // portfolio 17 and variation 19 give 001234567 0014 17 019. Other banks get the agreement
    // alone, filled with zeros on the left.
    const TCedente& ced = c.cedente;
    if (c.banco.numeroBanco().trimmed() == QLatin1String("001"))
        return digitos(ced.convenio, 9) + QStringLiteral("0014") + digitos(c.banco.carteira(), 2)
               + digitos(c.banco.modaliddade(), 3) + QStringLiteral("  ");
    return digitos(ced.convenio, 20);
}

// For banks that want no totals: 92 zeros (24-115) and 125 blanks. The arguments are there only to
// fit the profile's function type.
Linha totaisNaoUsados(int, zv::Currency) { return Linha().zeros(92).brancos(125); }

// Simple collection's count and total (24-46), the other kinds in zeros up to 115.
Linha totaisCobrancaSimples(int titulos, zv::Currency total) { return Linha().n(titulos, 6).v(total, 17).zeros(69).brancos(125); }

// 001, 047 and Caixa's SICOB.
Perfil240 perfilFebraban(const TComponenteBoleto& c)
{
    // Besides serving its own banks, this is the base perfilCaixa starts from, so a change here
    // also reaches the Caixa fields which that profile does not replace.
    const TCedente& ced = c.cedente;
    const QString b = c.banco.numeroBanco().trimmed();
    Perfil240 p;
    p.nomeBanco = b == QLatin1String("001") ? QStringLiteral("BANCO DO BRASIL S.A.")
                  : b == QLatin1String("047") ? QStringLiteral("BANESE")
                                               : QStringLiteral("CAIXA ECONOMICA FEDERAL");
    p.versaoArquivo = b == QLatin1String("104") ? QStringLiteral("050") : QStringLiteral("083");
    p.versaoLote = b == QLatin1String("104") ? QStringLiteral("030") : QStringLiteral("042");
    // Agency, account and their digits in 20 positions, built once so that both headers and every
    // segment P name the same account.
    const Linha conta = Linha().n(ced.agencia, 5).a(ced.agenciaDigito, 1).n(ced.conta, 12).a(ced.contaDigito, 1).brancos(1);
    p.arquivo9a72.brancos(9).a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 14).a(convenio240(c), 20).junta(conta, 20);
    p.arquivo167a240.zeros(5).brancos(69);
    // The registration has 15 positions here against 14 in the file header, where nine blanks come
    // before it; the totals are 56 and 64.
    p.lote18a73.a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 15).a(convenio240(c), 20).junta(conta, 20);
    p.lote200a240.zeros(8).brancos(33);
    // The account is captured by value because the function is called after this one has returned.
    p.p18a77 = [conta](const TTituloBoleto& t) {
        return Linha().junta(conta, 20).a(t.NossoNumero, 20).n(QStringLiteral("11122"), 5).a(t.NumeroDocumento, 15);
    };
    p.p106 = QStringLiteral("0");
    // Protest code and days, then write-off code and days. A protest after 5 days with no
    // write-off gives 1 05 2 000; a write-off after 30 days with no protest gives 3 00 1 030.
    p.p221a240 = [](const TTituloBoleto& t) {
        const int baixa = diasBaixa(t);
        return Linha()
            .n(t.DataProtesto.isValid() ? QStringLiteral("1") : QStringLiteral("3"), 1).n(diasProtesto(t), 2)
            .n(baixa > 0 ? QStringLiteral("1") : QStringLiteral("2"), 1).n(baixa, 3).n(QStringLiteral("09"), 2).zeros(10).brancos(1);
    };
    p.q154a240.n(QStringLiteral("0"), 1).zeros(15).brancos(40).zeros(3).brancos(20).brancos(8);
    p.r42a65.n(QStringLiteral("0"), 1).zeros(8).zeros(15);
    p.r180a240.brancos(61);
    p.trailerLote24a240 = totaisNaoUsados;
    p.trailerArquivo30a240.zeros(6).brancos(205);
    return p;
}

// Caixa's SIGCB: the beneficiary code in the headers and in segment P, no agreement; six digits
// under versions 101/060 (left in a seven-wide field, a zero after it), seven under 107/067
// (right-aligned). Batch header 60-65 repeats the code under 060.
Perfil240 perfilCaixa(const TComponenteBoleto& c)
{
    const TCedente& ced = c.cedente;
    // Bank name, position 106, the endings of both headers and the Q and R fields stay as the base
    // set them. The replaced fields are assigned a new Linha, since calling its methods on the
    // filled one would add to what is already there.
    Perfil240 p = perfilFebraban(c);
    // The account's layout versions win; without them the file takes 101 and the batch 060.
    p.versaoArquivo = c.layoutVersaoArquivo > 0 ? digitos(QString::number(c.layoutVersaoArquivo), 3) : QStringLiteral("101");
    p.versaoLote = c.layoutVersaoLote > 0 ? digitos(QString::number(c.layoutVersaoLote), 3) : QStringLiteral("060");
    // The batch version alone decides the width of the code; the file version is not consulted.
    const bool sete = p.versaoLote == QLatin1String("067");
    const QString codigo = cnab::soDigitosCnab(ced.codigoCedente);
    // Under the six-digit layout an extra leading digit is accepted only when it is zero: 0123456
    // passes, 1234567 is refused, because cutting it would name another beneficiary.
    if (!sete && codigo.size() > 6 && codigo.left(codigo.size() - 6).toLongLong() > 0)
        throw zv::Erro(QStringLiteral("O código do beneficiário %1 da Caixa tem sete dígitos: a conta precisa do tipo de cedente "
                                      "\"7\" (leiaute 107). Verifique o cadastro de banco.")
                           .arg(codigo));
    // The code in its seven-wide field: six digits and a zero, or seven right-aligned.
    const Linha campoCodigo = sete ? Linha().n(codigo, 7) : Linha().n(codigo, 6).zeros(1);
    const Linha agencia = Linha().n(ced.agencia, 5).a(ced.agenciaDigito, 1);
    p.arquivo9a72 = Linha()
                        .brancos(9).a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 14).zeros(20).junta(agencia, 6)
                        .junta(campoCodigo, 7).zeros(6).zeros(1);
    p.lote12a13 = QStringLiteral("00");
    // The code appears twice in the six-digit layout, at 34-40 and again at 60-65, where the
    // seven-digit layout has zeros.
    p.lote18a73 = Linha()
                      .a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 15).junta(campoCodigo, 7).zeros(13)
                      .junta(agencia, 6).junta(sete ? Linha().zeros(6) : Linha().n(codigo, 6), 6).zeros(7).zeros(1);
    p.p18a77 = [agencia, campoCodigo](const TTituloBoleto& t) {
        // 31-39 the bank's zeros, 40 the old modality "0", 41-57 the 17-digit number; posted by
        // the store ("0" at 62); an eleven-character document.
        return Linha()
            .junta(agencia, 6).junta(campoCodigo, 7).zeros(7).zeros(2).zeros(1).n(t.NossoNumero, 17)
            .n(QStringLiteral("11220"), 5).a(t.NumeroDocumento, 11).brancos(4);
    };
    p.p221a240 = [](const TTituloBoleto& t) {
        // Write-off "1" after the account's days; "2" only with a protest, which then rules.
        const bool protesto = t.DataProtesto.isValid();
        // The two instructions exclude each other. Protest after 5 days gives 1 05 2 000, and the
        // account's write-off days are left out; without protest, 30 days give 3 00 1 030.
        return Linha()
            .n(protesto ? QStringLiteral("1") : QStringLiteral("3"), 1).n(diasProtesto(t), 2)
            .n(protesto ? QStringLiteral("2") : QStringLiteral("1"), 1).n(protesto ? 0 : diasBaixa(t), 3)
            .n(QStringLiteral("09"), 2).zeros(10).brancos(1);
    };
    // Count and total fill 24-46; zeros go up to 92 and blanks to the end.
    p.trailerLote24a240 = [](int titulos, zv::Currency total) { return Linha().n(titulos, 6).v(total, 17).zeros(46).brancos(148); };
    p.trailerArquivo30a240 = Linha().brancos(211);
    return p;
}

// Sicredi (manual of August 2019): the cooperative without digit, the account (or, by contract,
// the beneficiary code), the nine-digit number AABNNNNND left-aligned, write-off after 60 days.
Perfil240 perfilSicredi(const TComponenteBoleto& c)
{
    const TCedente& ced = c.cedente;
    const ContratoCnab k = contratoCnab(c);
    Perfil240 p;
    p.nomeBanco = QStringLiteral("SICREDI");
    p.versaoArquivo = QStringLiteral("081");
    p.versaoLote = QStringLiteral("040");
    // The agency's digit is left blank, and the account comes from the contract data, which may
    // hold the beneficiary code in its place.
    const Linha conta = Linha()
                            .n(k.agencia, 5).brancos(1).n(k.conta, 12)
                            .a(k.contaDigito, 1).brancos(1);
    p.arquivo9a72.brancos(9).a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 14).brancos(20).junta(conta, 20);
    p.arquivo167a240.n(QStringLiteral("01600"), 5).brancos(69);
    p.lote18a73.a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 15).brancos(20).junta(conta, 20);
    p.lote200a240.zeros(8).brancos(33);
    // Eight digits and the check digit joined into one text: 24200001 with digit 5 gives
    // 242000015, followed by blanks up to 20 positions.
    p.p18a77 = [conta](const TTituloBoleto& t) {
        return Linha()
            .junta(conta, 20).a(digitos(t.NossoNumero, 8) + digitos(t.DigitoNossoNumero, 1), 20).n(QStringLiteral("11122"), 5)
            .a(t.NumeroDocumento, 15);
    };
    p.especie = TabelaEspecie::Sicredi240;
    // The write-off is fixed as code 1 with 060 days, so the title's DataBaixa has no effect on
    // this bank's file.
    p.p221a240 = [](const TTituloBoleto& t) {
        return Linha()
            .n(t.DataProtesto.isValid() ? QStringLiteral("1") : QStringLiteral("3"), 1).n(diasProtesto(t), 2)
            .n(QStringLiteral("1060"), 4).n(QStringLiteral("09"), 2).zeros(10).brancos(1);
    };
    p.q154a240.n(QStringLiteral("0"), 1).zeros(15).brancos(40).zeros(3).brancos(20).brancos(8);
    p.r42a65.n(QStringLiteral("0"), 1).zeros(8).zeros(15);
    // Segment R then dates the fine from the due date, and the title's DataMulta is not used.
    p.multaDesdeVencimento = true;
    // Debit bank, agency and account of an automatic debit: none.
    p.r180a240.brancos(20).zeros(8).zeros(3).zeros(5).brancos(1).zeros(12).brancos(2).zeros(1).brancos(9);
    // Unlike the base for 001 and 047, this trailer carries the number of titles and their total.
    p.trailerLote24a240 = totaisCobrancaSimples;
    p.trailerArquivo30a240.zeros(6).brancos(205);
    return p;
}

// Sicoob (workbook of February 2017): the cooperative's prefix and its digit, the number with
// its digit in ten positions, instalment "01", the contract's modality, form "4" (A4).
Perfil240 perfilSicoob(const TComponenteBoleto& c)
{
    const TCedente& ced = c.cedente;
    const ContratoCnab k = contratoCnab(c);
    // Starts from Sicredi's profile and keeps its layout versions, Q and R fields, fine date and
    // trailers. A change to those in perfilSicredi therefore changes Sicoob's file as well.
    Perfil240 p = perfilSicredi(c);
    p.nomeBanco = QStringLiteral("SICOOB");
    // Nineteen positions, not twenty: the last one differs by record, a zero in the file header
    // and a blank in the batch header and segment P.
    const Linha conta =
        Linha().n(k.agencia, 5).a(k.agenciaDigito, 1).n(k.conta, 12).a(k.contaDigito, 1);
    p.arquivo9a72 = Linha().brancos(9).a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 14).brancos(20).junta(conta, 19).zeros(1);
    p.arquivo167a240 = Linha().zeros(5).brancos(69);
    p.lote18a73 = Linha().a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 15).brancos(20).junta(conta, 19).brancos(1);
    // Seven digits and the check digit go as one number into ten positions. The instalment,
    // modality, form and portfolio that follow are this bank's own, so little of Sicredi's segment
    // P can be shared.
    p.p18a77 = [conta, k](const TTituloBoleto& t) {
        return Linha()
            .junta(conta, 19).brancos(1).n(digitos(t.NossoNumero, 7) + digitos(t.DigitoNossoNumero, 1), 10)
            .n(QStringLiteral("01"), 2).n(k.modalidadeSicoob, 2).n(QStringLiteral("4"), 1).brancos(5).n(k.carteiraSicoob, 1)
            .n(QStringLiteral("0"), 1).brancos(1).n(QStringLiteral("22"), 2).a(t.NumeroDocumento, 15);
    };
    // Puts back the common table that Sicredi's profile had replaced: DM is "02" here, not "03".
    p.especie = TabelaEspecie::Febraban240;
    p.jurosIsento = QStringLiteral("0");
    p.jurosDesdeVencimento = true;
    // No write-off is asked for: code 0 and three blanks, whatever DataBaixa the title has.
    p.p221a240 = [](const TTituloBoleto& t) {
        return Linha()
            .n(t.DataProtesto.isValid() ? QStringLiteral("1") : QStringLiteral("3"), 1).n(diasProtesto(t), 2)
            .n(QStringLiteral("0"), 1).brancos(3).n(QStringLiteral("09"), 2).zeros(10).brancos(1);
    };
    return p;
}

// Santander (H7815): registration and transmission code in the headers, agency of four digits,
// account of nine, the twelve-digit number with its digit, the contract's kind of collection.
Perfil240 perfilSantander(const TComponenteBoleto& c)
{
    const TCedente& ced = c.cedente;
    const ContratoCnab k = contratoCnab(c);
    Perfil240 p;
    p.nomeBanco = QStringLiteral("BANCO SANTANDER");
    p.versaoArquivo = QStringLiteral("040");
    p.versaoLote = QStringLiteral("030");
    // Santander identifies the store by its transmission code; the account itself appears only in
    // segment P.
    p.arquivo9a72.brancos(8).a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 15).n(k.codigoTransmissao, 15).brancos(25);
    p.horaArquivo = false;
    p.arquivo167a240.brancos(74);
    p.lote18a73.a(tipoInscricao1(ced.tipoInscricao), 1).documento(ced.cnpjCpf, 15).brancos(20).n(k.codigoTransmissao, 15).brancos(5);
    p.lote200a240.brancos(41);
    // Fifteen positions, with agency and account narrower than in the other profiles.
    const Linha conta = Linha().n(k.agencia, 4).a(k.agenciaDigito, 1).n(k.conta, 9).a(k.contaDigito, 1);
    p.p18a77 = [conta, k](const TTituloBoleto& t) {
        // 33-42: the account of a FIDC destination, only for a transfer of ownership.
        return Linha()
            .junta(conta, 15).zeros(10).brancos(2).n(digitos(t.NossoNumero, 12) + digitos(t.DigitoNossoNumero, 1), 13)
            .a(k.tipoCobrancaSantander, 1).n(QStringLiteral("12"), 2).brancos(2).a(t.NumeroDocumento, 15);
    };
    p.especie = TabelaEspecie::Santander240;
    p.jurosDesdeVencimento = true;
    // The days field has two positions, hence the limit of 99: 120 days would not fit. With a
    // protest the write-off is taken as 0 before the test, so a long term then raises no error.
    // The error comes while titles are being written and ends the whole file.
    p.p221a240 = [](const TTituloBoleto& t) {
        const bool protesto = t.DataProtesto.isValid();
        const int baixa = protesto ? 0 : diasBaixa(t);
        if (baixa > 99)
            throw zv::Erro(QStringLiteral("O Santander aceita no máximo 99 dias para a baixa; a conta tem %1. "
                                          "Verifique os dias de baixa no cadastro de banco.")
                               .arg(baixa));
        return Linha()
            .n(protesto ? QStringLiteral("1") : QStringLiteral("0"), 1).n(diasProtesto(t), 2)
            .n(protesto ? QStringLiteral("2") : QStringLiteral("1"), 1).zeros(1).n(baixa, 2).zeros(2).brancos(11);
    };
    p.q154a240.n(QStringLiteral("0"), 1).zeros(15).brancos(40).zeros(12).brancos(19);
    p.r42a65.brancos(24);
    p.multaDesdeVencimento = true;
    p.r180a240.brancos(61);
    // No totals for this bank: the rest of the batch trailer is blank, though remessa240 still
    // passes them.
    p.trailerLote24a240 = [](int, zv::Currency) { return Linha().brancos(217); };
    p.trailerArquivo30a240.brancos(211);
    return p;
}

// Chosen by collection type, not by bank number. Types without a case get the common profile,
// which then looks at the number itself to tell 001, 047 and 104 apart.
Perfil240 perfil(const TComponenteBoleto& c)
{
    switch (c.tipoCobranca) {
    case TTipoCobranca::cobCaixaEconomica: return perfilCaixa(c);
    case TTipoCobranca::cobSantander: return perfilSantander(c);
    case TTipoCobranca::cobSicred: return perfilSicredi(c);
    case TTipoCobranca::cobBancoob: return perfilSicoob(c);
    default: return perfilFebraban(c);
    }
}

// The eight positions every record begins with: bank, batch and record type. The batch is 0 in the
// file header, 1 in the records of the single batch and 9999 in the file trailer.
Linha inicio(const QString& banco, int lote, char tipo)
{
    Linha l;
    l.n(banco, 3).n(lote, 4).a(QString(QLatin1Char(tipo)), 1);
    return l;
}

} // namespace

// Writes the file header, one batch with segments P, Q and R for each title, and the two trailers.
// The order matters, as the trailers hold counts and sums gathered while the titles are written.
QByteArray remessa240(const TComponenteBoleto& c, int sequencia, const QDateTime& momento)
{
    const TCedente& ced = c.cedente;
    // Santander's 240 layout has the one bank code 033, whatever number the account was set under.
    const QString b = c.tipoCobranca == TTipoCobranca::cobSantander ? QStringLiteral("033") : c.banco.numeroBanco().trimmed();
    // Built before the first record, so an account the profile refuses stops here.
    const Perfil240 p = perfil(c);
    const QDate dia = momento.date();
    QByteArray r;
    r += inicio(b, 0, '0')
             .junta(p.arquivo9a72, 64).a(ced.nome, 30).a(p.nomeBanco, 30).brancos(10).n(QStringLiteral("1"), 1).d(dia, 8)
             .junta(p.horaArquivo ? Linha().n(momento.time().toString(QStringLiteral("HHmmss")), 6) : Linha().brancos(6), 6)
             .n(sequencia, 6).n(p.versaoArquivo, 3).junta(p.arquivo167a240, 74)
             .fecha(240);
    r += inicio(b, 1, '1')
             .a(QStringLiteral("R"), 1).n(QStringLiteral("01"), 2).a(p.lote12a13, 2).n(p.versaoLote, 3).brancos(1)
             .junta(p.lote18a73, 56).a(ced.nome, 30).brancos(40).brancos(40).n(sequencia, 8).d(dia, 8).junta(p.lote200a240, 41)
             .fecha(240);
    // Numbers the detail records through the whole batch without starting again at each title: the
    // first title has 1 to 3, the second 4 to 6.
    int registro = 0;
    zv::Currency total;
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        // The three segments of a title carry the same movement code, so it is looked up once.
        const QString mov = codigoMovimento(c, t.OcorrenciaRemessa);
        // These flags keep code, date and value in step: a zero value gets the code for none and
        // an empty date, even if the title still holds one.
        const bool juros = !t.ValorMoraJuros.ehZero();
        const bool desconto = !t.ValorDesconto.ehZero();
        const bool multa = !t.PercentualMulta.ehZero();
        total += t.ValorDocumento;
        // Segment P is the title itself. With interest, its date is the due date or DataMoraJuros,
        // as the profile says.
        r += inicio(b, 1, '3')
                 .n(++registro, 5).a(QStringLiteral("P"), 1).brancos(1).n(mov, 2).junta(p.p18a77(t), 60)
                 .d(t.Vencimento, 8).v(t.ValorDocumento, 15).zeros(5).a(p.p106, 1).n(codigoEspecie(c, t, p.especie), 2)
                 .a(t.Aceite == TAceite::atSim ? QStringLiteral("A") : QStringLiteral("N"), 1).d(t.DataDocumento, 8)
                 .n(juros ? QStringLiteral("1") : p.jurosIsento, 1)
                 .d(juros ? (p.jurosDesdeVencimento ? t.Vencimento : t.DataMoraJuros) : QDate(), 8).v(t.ValorMoraJuros, 15)
                 .n(desconto ? QStringLiteral("1") : QStringLiteral("0"), 1).d(desconto ? t.DataDesconto : QDate(), 8)
                 .v(t.ValorDesconto, 15).zeros(15).v(t.ValorAbatimento, 15).a(t.SeuNumero, 25).junta(p.p221a240(t), 20)
                 .fecha(240);
        // Segment Q is the payer, with the one-digit registration type and a 15-position
        // registration.
        r += inicio(b, 1, '3')
                 .n(++registro, 5).a(QStringLiteral("Q"), 1).brancos(1).n(mov, 2).a(tipoInscricao1(t.Sacado.tipoInscricao), 1)
                 .documento(t.Sacado.cnpjCpf, 15).a(t.Sacado.nome, 40).a(enderecoSacado(t.Sacado), 40).a(t.Sacado.bairro, 15)
                 .n(t.Sacado.cep, 8).a(t.Sacado.cidade, 15).a(t.Sacado.uf, 2).junta(p.q154a240, 87)
                 .fecha(240);
        // Segment R holds the fine, as a percentage. It is written for every title, also without a
        // fine, so the count stays at three records per title.
        r += inicio(b, 1, '3')
                 .n(++registro, 5).a(QStringLiteral("R"), 1).brancos(1).n(mov, 2).n(QStringLiteral("0"), 1).zeros(8).zeros(15)
                 .junta(p.r42a65, 24).n(multa ? QStringLiteral("2") : QStringLiteral("0"), 1)
                 .d(multa ? (p.multaDesdeVencimento ? t.Vencimento : t.DataMulta) : QDate(), 8).v(t.PercentualMulta, 15)
                 .brancos(10).brancos(40).brancos(40).junta(p.r180a240, 61)
                 .fecha(240);
    }
    // The batch's own header and trailer count too: two titles give 6 + 2 = 8. The file trailer
    // adds its own pair and says 10.
    const int noLote = registro + 2;
    r += inicio(b, 1, '5').brancos(9).n(noLote, 6).junta(p.trailerLote24a240(int(c.ListadeBoletos.size()), total), 217).fecha(240);
    r += inicio(b, 9999, '9').brancos(9).n(1, 6).n(noLote + 2, 6).junta(p.trailerArquivo30a240, 211).fecha(240);
    return r;
}

} // namespace zv::boletos::remessa
