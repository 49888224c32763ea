/*
 * Builds the receipt of a settlement in two forms from the same DadosReciboBaixa. For the graphic
 * one, textosReciboBaixa works out the wording, amounts and captions without touching the form,
 * and preencheReciboBaixa then copies them into it with the rows of itensRecibo. For the text one,
 * linhasReciboTexto lays out the lines from the items of itensReciboTexto. The balance and the
 * creditor's data are not fetched while composing: the caller passes them in, and saldoDevedor and
 * assinanteCredor here can supply them. Two installation settings tell which form to print and
 * whether a second copy is asked for.
 */
#include "receivables/recibos/ReciboBaixa.h"

#include "domain/documentos/SaldoParcela.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "receivables/recibos/Rel_Recibo.h"
#include "platform/text/CpfCnpj.h"

using zv::Currency;

namespace zv::receber {

namespace {

QString valorDuasCasas(Currency v) { return v.formata(2); }

// The means of payment in the order a receipt lists them.
struct MeioRecibo {
    const char* nomeGrafico; // after "Forma de pagamento: "
    const char* nomeTexto;   // the text receipt's line
    // A pointer to member, so one loop can read each means from any settlement as d.*m.valor.
    Currency DadosReciboBaixa::*valor;
};

} // namespace

Currency saldoDevedor(const QSqlDatabase& db, int cdPessoa, LadoSaldo lado)
{
    // The condition is built for the aliases L and T, which must stay the names of Lancto and
    // TpLancto in the query below; the receivable side is its plain negation.
    const QString pagar = zv::dominio::sqlLanctoAPagar(QStringLiteral("L"), QStringLiteral("T"));
    // Parcela and Lancto are joined on launch, person and status together; with fewer columns an
    // instalment could meet several launches and its balance be summed more than once.
    zv::db::Consulta q(db, QStringLiteral("SELECT SUM(") + zv::dominio::sqlSaldoParcela(QStringLiteral("P"))
                               + QStringLiteral(") FROM Parcela P INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento"
                                                " AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus"
                                                " LEFT JOIN TpLancto T ON T.cdTipo = L.cdTipo"
                                                " WHERE P.cdPessoa = :CODIGO AND P.dtPagamento IS NULL"
                                                " AND L.cdConvenio IS NULL AND L.dsStatus <> 'Y' AND L.dsCancelado IS NULL AND ")
                               + (lado == LadoSaldo::Pagar ? pagar : QStringLiteral("NOT ") + pagar));
    q.executa({{"CODIGO", cdPessoa}});
    // A SUM without GROUP BY returns one row even when no instalment matches, with a NULL total,
    // so a person without open instalments goes through deVariant and not through the fallback.
    return q.proxima() ? Currency::deVariant(q.valor(0)) : Currency();
}

zv::rel::Dados itensRecibo(const QSqlDatabase& db, const QString& nrRecibo)
{
    // Items without a due date come first, then launch and document settle ties. itensReciboTexto
    // uses the same order, so both receipts list the items alike.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.dsLancamento, I.dsDocumento, I.vlPagamento, I.dtEmissao_Doc, I.dtVencimento_Doc, I.vlAcrescimo,"
        " I.vlDesconto FROM Recibo R INNER JOIN IteRecibo I ON I.nrRecibo = R.nrRecibo WHERE R.nrRecibo = :N_RECIBO"
        " ORDER BY I.dtVencimento_Doc NULLS FIRST, I.dsLancamento NULLS FIRST, I.dsDocumento NULLS FIRST"));
    // The number is bound as an integer; text that is not a number becomes 0.
    q.executa({{"N_RECIBO", nrRecibo.toInt()}});
    return zv::rel::Dados::deConsulta(q);
}

QList<ItemReciboTexto> itensReciboTexto(const QSqlDatabase& db, const QString& nrRecibo)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.dsLancamento, I.dsDocumento, I.vlPagamento, I.dtEmissao_Doc FROM Recibo R"
        " INNER JOIN IteRecibo I ON I.nrRecibo = R.nrRecibo WHERE R.nrRecibo = :N_RECIBO"
        " ORDER BY I.dtVencimento_Doc NULLS FIRST, I.dsLancamento NULLS FIRST, I.dsDocumento NULLS FIRST"));
    q.executa({{"N_RECIBO", nrRecibo.toInt()}});
    QList<ItemReciboTexto> itens;
    // The issue date (column 3) is read before the amount (column 2) because the braces fill
    // ItemReciboTexto in the order of its fields.
    while (q.proxima())
        itens.append({texto(q.valor(0)), texto(q.valor(1)), q.valor(3).toDate(), Currency::deVariant(q.valor(2))});
    return itens;
}

// Text longer than 12 characters is passed whole: rightJustified pads but does not cut here.
QString extensoRecibo(Currency valor) { return ValorPorExtenso(valorDuasCasas(valor).rightJustified(12, QLatin1Char(' '))); }

AssinanteRecibo assinanteCredor(const QSqlDatabase& db, int cdPessoa, const QString& nome)
{
    // The name is the caller's and is kept even when the person is not found; document and address
    // are then empty.
    AssinanteRecibo a{nome, {}, {}};
    // The left joins keep a person who lacks a company, individual or address row; the missing
    // columns come back NULL.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.Existir, J.CGC, F.dsCpf, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsUf, E.dsCep FROM Pessoa P"
        " LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa"
        " LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return a;
    // Kind "F" takes the CPF from P_Fisica; every other value, an empty one included, takes the
    // CNPJ from P_Juridica.
    a.documento = texto(q.valor(0)) != QLatin1String("F")
                      ? QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(texto(q.valor(1)))
                      : QStringLiteral("CPF: ") + zv::documento::formataCpfCnpj(texto(q.valor(2)));
    QStringList partes;
    // Columns 3 to 7 are street, district, city, state and postcode. Changing the SELECT list
    // means changing these positions too.
    for (int i = 3; i <= 7; ++i)
        partes.append(texto(q.valor(i)));
    a.endereco = partes.join(QStringLiteral(" - "));
    return a;
}

// The table order is the print order. These names are decoded as UTF-8, so they may carry accents;
// nomeTexto stays null because the graphic receipt does not read it.
static const MeioRecibo kMeiosGrafico[] = {
    {"Dinheiro", nullptr, &DadosReciboBaixa::dinheiro},        {"Boleto", nullptr, &DadosReciboBaixa::boleto},
    {"Cheque a Vista", nullptr, &DadosReciboBaixa::chequeVista}, {"Cheque a Prazo", nullptr, &DadosReciboBaixa::chequePrazo},
    {"Depósito", nullptr, &DadosReciboBaixa::deposito},        {"Transf bancaria", nullptr, &DadosReciboBaixa::transferencia},
    {"PIX", nullptr, &DadosReciboBaixa::pix},                  {"Crédito", nullptr, &DadosReciboBaixa::credito},
    {"Cartão", nullptr, &DadosReciboBaixa::cartao},
};
// These captions are decoded as Latin-1, so they are kept unaccented, and dots bring each to the
// same 19 characters. The order differs from the graphic table's.
static const MeioRecibo kMeiosTexto[] = {
    {nullptr, "Dinheiro.........: ", &DadosReciboBaixa::dinheiro},
    {nullptr, "Cheque a prazo...: ", &DadosReciboBaixa::chequePrazo},
    {nullptr, "Credito..........: ", &DadosReciboBaixa::credito},
    {nullptr, "Cartao...........: ", &DadosReciboBaixa::cartao},
    {nullptr, "Cheque a vista...: ", &DadosReciboBaixa::chequeVista},
    {nullptr, "Deposito bancario: ", &DadosReciboBaixa::deposito},
    {nullptr, "Transf bancaria..: ", &DadosReciboBaixa::transferencia},
    {nullptr, "PIX..............: ", &DadosReciboBaixa::pix},
    {nullptr, "Boleto bancario..: ", &DadosReciboBaixa::boleto},
};

TextosReciboBaixa textosReciboBaixa(const DadosReciboBaixa& d, Currency saldo, const QString& lojaNome,
                                    const QString& razaoDevedor, const AssinanteRecibo& credor)
{
    TextosReciboBaixa t;
    t.lugar = EstadoLogin().dsCidade;
    // The printed amount includes the addition: 100.00 settled with 5.00 added shows 105.00.
    t.valor = valorDuasCasas(d.valorBaixa + d.acrescimo);
    t.data = d.dtBaixa.toString(QStringLiteral("dd/MM/yyyy"));
    t.obs = d.observacao;
    t.forma = QStringLiteral("Forma de pagamento: ");
    // Zero amounts are skipped, but a negative one would be listed here, unlike in the text
    // receipt, which takes amounts above zero.
    for (const MeioRecibo& m : kMeiosGrafico)
        if (!(d.*m.valor).ehZero())
            t.forma += QStringLiteral(" ") + QString::fromUtf8(m.nomeGrafico) + QStringLiteral(": ") + valorDuasCasas(d.*m.valor);
    // The words of the amount printed above them (the addition included), as the text receipt says it.
    t.extenso = extensoRecibo(d.valorBaixa + d.acrescimo);

    const QString inicio = QStringLiteral("Recebi(emos) de(a) ");
    // The %1 receives the launch number. arg() is applied to this piece before it is joined to the
    // name, so a percent sign in a name is left alone.
    const QString umLancamento = QString::fromUtf8(" , a importância líquida acima discriminada. Correspondente à Recebimento ")
        + QString::fromUtf8("de Título(s) de nº %1, para clareza firmo o presente.");
    // On a receivable the person is the one who paid, so his name follows "de(a)"; on a payable
    // the store paid and its name goes there. somenteLancamento then chooses whether the launch is
    // quoted.
    if (d.receber && !d.somenteLancamento)
        t.texto = inicio + d.nomeTela
            + QString::fromUtf8(" , a importância líquida acima discriminada. Correpondente à Recebimento     ")
            + QString::fromUtf8("de Título(s), para clareza firmo o presente.");
    else if (d.receber)
        t.texto = inicio + (razaoDevedor.isEmpty() ? d.nomeTela : razaoDevedor) + umLancamento.arg(d.dsLancamentoTela);
    else if (!d.somenteLancamento)
        t.texto = inicio + lojaNome
            + QString::fromUtf8(" , a importância líquida acima discriminada. Correpondente à Recebimento ")
            + QString::fromUtf8("de Título(s), para clareza firmo o presente.");
    else
        t.texto = inicio + lojaNome + umLancamento.arg(d.dsLancamentoTela);
    // For a receivable the signer stays empty, which preencheReciboBaixa takes as the sign that
    // the store signs.
    if (!d.receber) {
        t.assinante = credor.nome;
        t.cgcAssinante = credor.documento;
        t.endAssinante = credor.endereco;
    }

    // The balance captions, each step replacing what an earlier one wrote.
    const Currency desconto = d.totalSelecao - d.valorSelecao;
    const bool comAcrescimo = d.acrescimo > Currency();
    // Sets text and flag together; without the flag the form would keep its default caption and
    // the text would be lost.
    auto define = [&t](const QString& texto) {
        t.restante = texto;
        t.restanteAlterado = true;
    };
    if (d.receber && !d.somenteLancamento && d.imprimeRestante)
        define(QStringLiteral("Saldo devedor: R$ ")
               + (d.totalListado - d.dinheiro - d.chequeVista - d.chequePrazo - d.deposito - d.transferencia - d.pix).formata());
    if (d.receber && d.somenteLancamento) {
        // The discount is the ticked balances less the selection value: 200.00 ticked and 180.00
        // to settle give 20.00.
        if (d.modoDesconto)
            define(QStringLiteral("Desconto de  R$ ") + valorDuasCasas(desconto));
        if (comAcrescimo)
            define(QString::fromUtf8("Acréscimo de  R$ ") + valorDuasCasas(d.acrescimo));
        if (d.imprimeRestante)
            define(QStringLiteral("Saldo devedor: R$ ") + saldo.formata()
                   + (d.modoDesconto ? QStringLiteral(" Desconto na baixa de R$ ") + valorDuasCasas(desconto) : QString())
                   + (comAcrescimo ? QString::fromUtf8("Acréscimo de  R$ ") + valorDuasCasas(d.acrescimo) : QString()));
    }
    if (d.modoDesconto)
        define(QStringLiteral("Desconto de  R$ ") + valorDuasCasas(desconto));
    // Coming last, this caption is the one that stays whenever imprimeRestante is set. With it
    // off, a discount wins over an addition, which is captioned for a single-launch receivable;
    // otherwise the form's text remains.
    if (d.imprimeRestante) {
        t.restanteParcial = d.obsQuitacaoParcial;
        define(QStringLiteral("Saldo devedor total de: R$ ") + saldo.formata()
               + (d.modoDesconto ? QStringLiteral(" Desconto na baixa de R$ ") + valorDuasCasas(desconto) : QString())
               + (comAcrescimo ? QString::fromUtf8("Acréscimo de  R$ ") + valorDuasCasas(d.acrescimo) : QString()));
    }
    // "Nº " takes three characters, which leaves 20 for the number.
    t.numero = (QString::fromUtf8("Nº ") + d.nrRecibo).left(23);
    return t;
}

void preencheReciboBaixa(TFrmRel_Recibo& rel, const TextosReciboBaixa& t, zv::rel::Dados itens)
{
    if (!t.lugar.isEmpty())
        rel.QRLabel13->texto = t.lugar;
    rel.QRLblValor->texto = t.valor;
    rel.QRlblData->texto = t.data;
    rel.QRLblObs->texto = t.obs;
    rel.QrlForma->texto = t.forma;
    rel.QREExtenso->texto = t.extenso;
    rel.QRETexto->texto = t.texto;
    // The signer's labels are copied from the form's own header labels, so those must already hold
    // the store's data when this is called.
    if (t.assinante.isEmpty()) {
        // The store signs: the report's own company, document and address.
        rel.QRLblCGCAssinante->texto = rel.QRLblCGC->texto;
        rel.QRLblEndAssinante->texto = rel.QRLblEndereco->texto;
    } else {
        rel.defineAssinante(t.assinante, t.cgcAssinante, t.endAssinante);
    }
    if (t.restanteAlterado)
        rel.QrlRestante->texto = t.restante;
    rel.RlRestanteParcial->texto = t.restanteParcial;
    rel.QRLblNr->texto = t.numero;
    // The rows are moved into the form, so itens must not be used after this.
    rel.defineItens(std::move(itens));
}

QStringList linhasReciboTexto(const DadosReciboBaixa& d, const QString& cabecalho, const QString& dataServidor,
                              Currency saldo, const QList<ItemReciboTexto>& itens, const QString& usuario,
                              const QString& nomeUsuario)
{
    const QString branco = QStringLiteral(" ");
    auto centro = [](const QString& t) { return Centraliza(40, t); };
    QStringList l;
    l << cabecalho << branco;
    // The first cut leaves 20 characters for the number after the 16 of the caption; the 15 of the
    // issue caption then reach 51 at most. The date is added after the cuts and so is never
    // shortened.
    l << ((QStringLiteral("RECIBO      n:  ") + d.nrRecibo).left(36) + QString::fromUtf8("      Emissão: ")).left(51) + dataServidor;
    l << branco << extensoRecibo(d.valorBaixa + d.acrescimo) << branco << branco;
    // The code is padded with zeros to five digits: 42 prints as 00042, and a longer code prints
    // in full.
    l << QStringLiteral("Recebi(emos) de(a) ") + QStringLiteral("%1").arg(d.cdPessoa, 5, 10, QLatin1Char('0'))
             + QStringLiteral(" - ") + d.nmPessoa;
    l << QStringLiteral(" , a importancia liquida acima discriminada.");
    l << QStringLiteral("Correspondente ao Recebimento de Titulo(s), para");
    l << QStringLiteral("clareza firmo o presente.") << branco;
    l << centro(QStringLiteral("FORMA DE PAGAMENTO: "));
    for (const MeioRecibo& m : kMeiosTexto)
        if ((d.*m.valor) > Currency())
            l << centro(QString::fromLatin1(m.nomeTexto) + valorDuasCasas(d.*m.valor));
    l << branco;
    if (d.imprimeRestante)
        l << centro(QStringLiteral("SALDO DEVEDOR  R$  ") + saldo.formata()) << branco;
    // The captions are spaced to the widths used below: 12 for the launch, 11 for the date and 13
    // for the document, so the amount starts at column 37. Change both together.
    l << QStringLiteral("LANCAMENTO  EMISSAO    DOCUMENTO    VALOR");
    for (const ItemReciboTexto& i : itens)
        l << CompletaDireita(i.lancamento, 12) + CompletaDireita(i.emissao.toString(QStringLiteral("dd/MM/yyyy")), 11)
                 + CompletaDireita(i.documento, 13) + i.valor.formata();
    l << branco << centro(QStringLiteral("Documento sem valor fiscal")) << branco << branco;
    l << centro(QString(36, QLatin1Char('-'))) << QStringLiteral("                RESPONSAVEL") << branco;
    l << QString(41, QLatin1Char('-'));
    // The cut at 15 leaves six characters of the login after "Usuario: "; the user's name is not
    // cut here.
    l << centro((QStringLiteral("Usuario: ") + usuario).left(15) + QStringLiteral("-") + nomeUsuario);
    // Blank lines feed the paper so that the last printed line is clear of the cut.
    for (int i = 0; i < 6; ++i)
        l << branco;
    // ESC followed by "m" is the cut command and must stay last: a line added after it would print
    // on the next receipt's paper.
    l << QString(QChar(27)) + QStringLiteral("m");
    return l;
}

bool reciboEmTexto()
{
    // The setting is looked up at each call with the flag of the current company configuration;
    // nothing is kept here between calls.
    return InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("ReciboTexto"), TNEGLoja::getFlagEmpresaConfiguracao());
}

bool reciboSegundaVia()
{
    // A setting of its own, so a second copy can be asked for whichever form of receipt is
    // printed.
    return InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("ReciboSegundaVia"),
                             TNEGLoja::getFlagEmpresaConfiguracao());
}

} // namespace zv::receber
