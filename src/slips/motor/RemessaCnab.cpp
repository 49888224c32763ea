#include "slips/motor/RemessaCnab.h"

#include "platform/core/Erro.h"
#include "slips/motor/CampoCnab.h"

#include <QHash>

namespace zv::boletos {

namespace {

using cnab::Linha;

// The bank's movement code of a remittance occurrence kind (its position in the list).
QString codigoMovimento(const TComponenteBoleto& c, int ocorrencia)
{
    const bool c400 = c.layoutRemessa == TLayoutRemessa::c400;
    const bool bradesco = c.banco.numeroBanco().trimmed() == QLatin1String("237");
    static const QHash<int, QString> comum{{0, QStringLiteral("01")},  {1, QStringLiteral("02")},
                                           {3, QStringLiteral("04")},  {4, QStringLiteral("05")},
                                           {7, QStringLiteral("06")},  {9, QStringLiteral("09")},
                                           {33, QStringLiteral("31")}, {43, QStringLiteral("31")}};
    if (comum.contains(ocorrencia))
        return comum.value(ocorrencia);
    if (c400) {
        static const QHash<int, QString> quatrocentos{{17, QStringLiteral("07")}, {18, QStringLiteral("08")},
                                                      {25, QStringLiteral("07")}, {26, QStringLiteral("10")}};
        if (quatrocentos.contains(ocorrencia))
            return quatrocentos.value(ocorrencia);
        if (ocorrencia == 10)
            return bradesco ? QStringLiteral("18") : QStringLiteral("18");
        if (ocorrencia == 12)
            return bradesco ? QStringLiteral("19") : QStringLiteral("11");
    } else {
        static const QHash<int, QString> duzentos{{5, QStringLiteral("07")},  {6, QStringLiteral("08")},
                                                  {10, QStringLiteral("10")}, {12, QStringLiteral("11")},
                                                  {13, QStringLiteral("13")}, {37, QStringLiteral("12")},
                                                  {18, QStringLiteral("31")}};
        if (duzentos.contains(ocorrencia))
            return duzentos.value(ocorrencia);
    }
    throw zv::Erro(QStringLiteral("A ocorrência de remessa %1 não é aceita pelo banco %2.")
                       .arg(ocorrencia)
                       .arg(c.banco.numeroBanco().trimmed()));
}

QString tipoInscricao(TTipoInscricao t) { return t == TTipoInscricao::Juridica ? QStringLiteral("02") : QStringLiteral("01"); }
QString tipoInscricao1(TTipoInscricao t) { return t == TTipoInscricao::Juridica ? QStringLiteral("2") : QStringLiteral("1"); }

QString enderecoSacado(const TSacado& s) { return s.logradouro.trimmed() + QLatin1Char(' ') + s.numero.trimmed(); }

// The account's species of document (Banco.Especie, "DM", "DS" …) as the layout's two-digit code.
// A code already in digits is written as it is; a species the layout has no code for is refused.
enum class TabelaEspecie { Itau400, Bradesco400, Febraban240 };

QString codigoEspecie(const TComponenteBoleto& c, const TTituloBoleto& t, TabelaEspecie tabela)
{
    const QString e = cnab::textoCnab(t.EspecieDoc).trimmed();
    if (!e.isEmpty() && e.size() <= 2 && cnab::soDigitosCnab(e) == e)
        return e.rightJustified(2, QLatin1Char('0'));
    static const QHash<QString, QString> itau{{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                              {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                              {"DD", "15"}, {"EC", "16"}, {"PS", "17"}, {"OU", "99"}};
    static const QHash<QString, QString> bradesco{{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"RC", "05"},
                                                  {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    static const QHash<QString, QString> febraban{
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}, {"OU", "99"}};
    const QHash<QString, QString>& h = tabela == TabelaEspecie::Itau400       ? itau
                                       : tabela == TabelaEspecie::Bradesco400 ? bradesco
                                                                              : febraban;
    const auto i = h.constFind(e);
    if (i == h.constEnd())
        throw zv::Erro(QStringLiteral("A espécie do documento \"%1\" da conta não é aceita no arquivo de remessa do banco %2. "
                                      "Verifique a espécie no cadastro de banco.")
                           .arg(t.EspecieDoc.trimmed(), c.banco.numeroBanco().trimmed()));
    return i.value();
}

// ---- CNAB 400 -----------------------------------------------------------------------------------

// Itaú keeps the account as five digits and its check digit (DAC).
QString contaItau(const TCedente& ced) { return cnab::soDigitosCnab(ced.conta).left(5); }

QByteArray itau400(const TComponenteBoleto& c, const QDate& dia)
{
    const TCedente& ced = c.cedente;
    QByteArray r;
    int seq = 1;
    r += Linha()
             .a(QStringLiteral("0"), 1).a(QStringLiteral("1"), 1).a(QStringLiteral("REMESSA"), 7).n(QStringLiteral("01"), 2)
             .a(QStringLiteral("COBRANCA"), 15).n(ced.agencia, 4).zeros(2).n(contaItau(ced), 5).n(ced.contaDigito, 1).brancos(8)
             .a(ced.nome, 30).n(QStringLiteral("341"), 3).a(QStringLiteral("BANCO ITAU SA"), 15).d(dia, 6).brancos(294)
             .n(seq++, 6)
             .fecha(400);
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        const QString ocorrencia = codigoMovimento(c, t.OcorrenciaRemessa);
        const QString instrucao2 = t.DataProtesto.isValid() ? QStringLiteral("09") : QStringLiteral("00");
        r += Linha()
                 .a(QStringLiteral("1"), 1).a(tipoInscricao(ced.tipoInscricao), 2).n(ced.cnpjCpf, 14).n(ced.agencia, 4).zeros(2)
                 .n(contaItau(ced), 5).n(ced.contaDigito, 1).brancos(4).zeros(4).a(t.SeuNumero, 25).n(t.NossoNumero, 8).zeros(13)
                 .n(t.Carteira, 3).brancos(21).a(QStringLiteral("I"), 1).n(ocorrencia, 2).a(t.NumeroDocumento, 10)
                 .d(t.Vencimento, 6).v(t.ValorDocumento, 13).n(QStringLiteral("341"), 3).zeros(5)
                 .n(codigoEspecie(c, t, TabelaEspecie::Itau400), 2)
                 .a(t.Aceite == TAceite::atSim ? QStringLiteral("A") : QStringLiteral("N"), 1).d(t.DataDocumento, 6)
                 .n(t.Instrucao1.isEmpty() ? QStringLiteral("00") : t.Instrucao1, 2).n(instrucao2, 2).v(t.ValorMoraJuros, 13)
                 .d(t.ValorDesconto.ehZero() ? QDate() : t.DataDesconto, 6).v(t.ValorDesconto, 13).zeros(13)
                 .v(t.ValorAbatimento, 13).a(tipoInscricao(t.Sacado.tipoInscricao), 2).n(t.Sacado.cnpjCpf, 14)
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
    r += Linha().a(QStringLiteral("9"), 1).brancos(393).n(seq, 6).fecha(400);
    return r;
}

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
        const QString empresa = QStringLiteral("0") + cnab::soDigitosCnab(t.Carteira).right(3).rightJustified(3, QLatin1Char('0'))
                                + cnab::soDigitosCnab(ced.agencia).right(5).rightJustified(5, QLatin1Char('0'))
                                + cnab::soDigitosCnab(ced.conta).right(7).rightJustified(7, QLatin1Char('0'))
                                + cnab::soDigitosCnab(ced.contaDigito).right(1).rightJustified(1, QLatin1Char('0'));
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
                 .v(t.ValorAbatimento, 13).a(tipoInscricao(t.Sacado.tipoInscricao), 2).n(t.Sacado.cnpjCpf, 14)
                 .a(t.Sacado.nome, 40).a(enderecoSacado(t.Sacado), 40).brancos(12).n(t.Sacado.cep, 8).brancos(60).n(seq++, 6)
                 .fecha(400);
    }
    r += Linha().a(QStringLiteral("9"), 1).brancos(393).n(seq, 6).fecha(400);
    return r;
}

// ---- CNAB 240 (FEBRABAN) ------------------------------------------------------------------------

struct Versoes {
    QString arquivo;
    QString lote;
};

Versoes versoes(const TComponenteBoleto& c)
{
    const QString b = c.banco.numeroBanco().trimmed();
    Versoes v{QStringLiteral("083"), QStringLiteral("042")};
    if (b == QLatin1String("104"))
        v = {QStringLiteral("050"), QStringLiteral("030")};
    if (c.layoutVersaoArquivo > 0)
        v.arquivo = QString::number(c.layoutVersaoArquivo);
    if (c.layoutVersaoLote > 0)
        v.lote = QString::number(c.layoutVersaoLote);
    return v;
}

QString nomeBanco240(const QString& b)
{
    if (b == QLatin1String("001"))
        return QStringLiteral("BANCO DO BRASIL S.A.");
    if (b == QLatin1String("047"))
        return QStringLiteral("BANESE");
    return QStringLiteral("CAIXA ECONOMICA FEDERAL");
}

// The agreement field (20 positions) by bank: Banco do Brasil's agreement, "0014", portfolio and
// variation; the others their assignor code.
QString convenio240(const TComponenteBoleto& c)
{
    const TCedente& ced = c.cedente;
    if (c.banco.numeroBanco().trimmed() == QLatin1String("001")) {
        const QString carteira = cnab::soDigitosCnab(c.banco.carteira()).right(2).rightJustified(2, QLatin1Char('0'));
        const QString variacao = cnab::soDigitosCnab(c.banco.modaliddade()).right(3).rightJustified(3, QLatin1Char('0'));
        return cnab::soDigitosCnab(ced.convenio).right(9).rightJustified(9, QLatin1Char('0')) + QStringLiteral("0014")
               + carteira + variacao + QStringLiteral("  ");
    }
    return cnab::soDigitosCnab(ced.convenio).right(20).rightJustified(20, QLatin1Char('0'));
}

Linha inicio240(const QString& banco, int lote, char tipo)
{
    Linha l;
    l.n(banco, 3).n(lote, 4).a(QString(QLatin1Char(tipo)), 1);
    return l;
}

QByteArray febraban240(const TComponenteBoleto& c, int sequencia, const QDateTime& momento)
{
    const TCedente& ced = c.cedente;
    const QString b = c.banco.numeroBanco().trimmed();
    const Versoes ver = versoes(c);
    const QDate dia = momento.date();
    QByteArray r;
    r += inicio240(b, 0, '0')
             .brancos(9).a(tipoInscricao1(ced.tipoInscricao), 1).n(ced.cnpjCpf, 14).a(convenio240(c), 20)
             .n(ced.agencia, 5).a(ced.agenciaDigito, 1).n(ced.conta, 12).a(ced.contaDigito, 1).brancos(1).a(ced.nome, 30)
             .a(nomeBanco240(b), 30).brancos(10).n(QStringLiteral("1"), 1).d(dia, 8).a(momento.time().toString(QStringLiteral("HHmmss")), 6)
             .n(sequencia, 6).n(ver.arquivo, 3).zeros(5).brancos(20).brancos(20).brancos(29)
             .fecha(240);
    int noLote = 0;
    r += inicio240(b, 1, '1')
             .a(QStringLiteral("R"), 1).n(QStringLiteral("01"), 2).brancos(2).n(ver.lote, 3).brancos(1)
             .a(tipoInscricao1(ced.tipoInscricao), 1).n(ced.cnpjCpf, 15).a(convenio240(c), 20).n(ced.agencia, 5)
             .a(ced.agenciaDigito, 1).n(ced.conta, 12).a(ced.contaDigito, 1).brancos(1).a(ced.nome, 30).brancos(40).brancos(40)
             .n(sequencia, 8).d(dia, 8).zeros(8).brancos(33)
             .fecha(240);
    ++noLote;
    int registro = 0;
    const bool sigcb = c.tipoCobranca == TTipoCobranca::cobCaixaEconomica;
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        const QString mov = codigoMovimento(c, t.OcorrenciaRemessa);
        const bool juros = !t.ValorMoraJuros.ehZero();
        const bool desconto = !t.ValorDesconto.ehZero();
        const bool protesto = t.DataProtesto.isValid();
        const int diasBaixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento ? int(t.Vencimento.daysTo(t.DataBaixa)) : 0;
        Linha p = inicio240(b, 1, '3');
        p.n(++registro, 5).a(QStringLiteral("P"), 1).brancos(1).n(mov, 2).n(ced.agencia, 5).a(ced.agenciaDigito, 1);
        if (sigcb) {
            // Caixa's SIGCB: the assignor's code (6), the bank's reserved zeros and the 17-digit
            // number (modality and 15 digits) at 41-57; an 11-character document and 4 blanks.
            p.n(ced.codigoCedente, 6).zeros(11).n(t.NossoNumero, 17).n(QStringLiteral("1"), 1).n(QStringLiteral("1"), 1)
                .n(QStringLiteral("2"), 1).n(QStringLiteral("2"), 1).n(QStringLiteral("0"), 1).a(t.NumeroDocumento, 11).brancos(4);
        } else {
            p.n(ced.conta, 12).a(ced.contaDigito, 1).brancos(1).a(t.NossoNumero, 20).n(QStringLiteral("1"), 1)
                .n(QStringLiteral("1"), 1).n(QStringLiteral("1"), 1).n(QStringLiteral("2"), 1).n(QStringLiteral("2"), 1)
                .a(t.NumeroDocumento, 15);
        }
        r += p.d(t.Vencimento, 8).v(t.ValorDocumento, 15).zeros(5).a(QStringLiteral("0"), 1)
                 .n(codigoEspecie(c, t, TabelaEspecie::Febraban240), 2).a(t.Aceite == TAceite::atSim ? QStringLiteral("A") : QStringLiteral("N"), 1)
                 .d(t.DataDocumento, 8).n(juros ? QStringLiteral("1") : QStringLiteral("3"), 1)
                 .d(juros ? t.DataMoraJuros : QDate(), 8).v(t.ValorMoraJuros, 15)
                 .n(desconto ? QStringLiteral("1") : QStringLiteral("0"), 1).d(desconto ? t.DataDesconto : QDate(), 8)
                 .v(t.ValorDesconto, 15).zeros(15).v(t.ValorAbatimento, 15).a(t.SeuNumero, 25)
                 .n(protesto ? QStringLiteral("1") : QStringLiteral("3"), 1)
                 .n(protesto ? t.Vencimento.daysTo(t.DataProtesto) : 0, 2).n(diasBaixa > 0 ? QStringLiteral("1") : QStringLiteral("2"), 1)
                 .n(diasBaixa, 3).n(QStringLiteral("09"), 2).zeros(10).brancos(1)
                 .fecha(240);
        r += inicio240(b, 1, '3')
                 .n(++registro, 5).a(QStringLiteral("Q"), 1).brancos(1).n(mov, 2).a(tipoInscricao1(t.Sacado.tipoInscricao), 1)
                 .n(t.Sacado.cnpjCpf, 15).a(t.Sacado.nome, 40).a(enderecoSacado(t.Sacado), 40).a(t.Sacado.bairro, 15)
                 .n(t.Sacado.cep, 8).a(t.Sacado.cidade, 15).a(t.Sacado.uf, 2).n(QStringLiteral("0"), 1).zeros(15).brancos(40)
                 .zeros(3).brancos(20).brancos(8)
                 .fecha(240);
        const bool multa = !t.PercentualMulta.ehZero();
        r += inicio240(b, 1, '3')
                 .n(++registro, 5).a(QStringLiteral("R"), 1).brancos(1).n(mov, 2).n(QStringLiteral("0"), 1).zeros(8).zeros(15)
                 .n(QStringLiteral("0"), 1).zeros(8).zeros(15).n(multa ? QStringLiteral("2") : QStringLiteral("0"), 1)
                 .d(multa ? t.DataMulta : QDate(), 8).v(t.PercentualMulta, 15).brancos(10).brancos(40).brancos(40).brancos(61)
                 .fecha(240);
    }
    noLote += registro;
    ++noLote;
    r += inicio240(b, 1, '5').brancos(9).n(noLote, 6).zeros(92).brancos(125).fecha(240);
    r += inicio240(b, 9999, '9').brancos(9).n(1, 6).n(noLote + 2, 6).zeros(6).brancos(205).fecha(240);
    return r;
}

} // namespace

QByteArray montaRemessa(const TComponenteBoleto& componente, int sequencia, const QDateTime& geracao)
{
    if (componente.ListadeBoletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum boleto para a remessa."));
    const QString b = componente.banco.numeroBanco().trimmed();
    if (componente.layoutRemessa == TLayoutRemessa::c400) {
        if (b == QLatin1String("341"))
            return itau400(componente, geracao.date());
        if (b == QLatin1String("237"))
            return bradesco400(componente, sequencia, geracao.date());
    } else if (b == QLatin1String("001") || b == QLatin1String("047") || b == QLatin1String("104")) {
        return febraban240(componente, sequencia, geracao);
    }
    throw zv::Erro(QStringLiteral("O banco %1 não está disponível para boletos com remessa!").arg(b));
}

} // namespace zv::boletos
