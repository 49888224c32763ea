/*
 * Turns a payment by card into a stored card document with its instalments. montaParcelasCartao
 * proposes the grid lines as text, validaParcelasCartao reads the edited text back into typed
 * instalments, and distribuiTaxaCartao spreads the card fee over them. gravaDocumentoCartao then
 * stores the result under a free number and logs it; it takes the instalments as they come, so
 * checking and fee splitting belong before it. Nothing is kept between calls, and typing errors
 * come back as message text, empty meaning success.
 */
#include "receivables/cartao/DocumentoCartao.h"

#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/Transacao.h"
#include "receivables/contas/ParcelasConta.h"

#include <QSet>

using zv::Currency;
using zv::dominio::TParcelaDocumentoCartao;

namespace zv::receber {

namespace {

constexpr int LarguraNumeroCartao = 10;

// Reads the same format that montaParcelasCartao writes; other text gives an invalid date, which
// validaParcelasCartao reports.
QDate leDataCartao(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

const QList<TipoCartaoRecebimento>& tiposCartaoRecebimento()
{
    // The order matters: callers index by position, taxaDoTipo picks its rate by the same
    // position, and gravaDocumentoCartao stores position + 1.
    static const QList<TipoCartaoRecebimento> tipos = {
        {QString::fromUtf8("Crédito Vencimento"), false, 30},
        {QString::fromUtf8("Débito"), false, 2},
        {QStringLiteral("Parc. Loja"), true, 30},
        {QStringLiteral("Parc. ADM"), true, 30},
    };
    return tipos;
}

const TipoCartaoRecebimento& tipoCartaoRecebimento(int posicao)
{
    const auto& tipos = tiposCartaoRecebimento();
    // Position 1 and any unknown position, such as -1, end up on the debit entry, matching the
    // default branch of taxaDoTipo.
    return (posicao == 0 || posicao == 2 || posicao == 3) ? tipos.at(posicao) : tipos.at(1);
}

Currency taxaDoTipo(const zv::dominio::TDadosCartao& c, int posicao)
{
    Currency taxa;
    switch (posicao) {
    case 0: taxa = c.nrTaxa; break;
    case 2: taxa = c.nrTaxa11; break;
    case 3: taxa = c.nrTaxa12; break;
    default: taxa = c.nrTaxa20; break;
    }
    return taxa.arredondaFormatado(2);
}

QList<LinhaParcelaCartao> montaParcelasCartao(const QString& lancamento, Currency valor, int n, const QDate& inicio,
                                              int passoDias)
{
    QList<LinhaParcelaCartao> linhas;
    if (n < 1)
        return linhas;
    const QList<Currency> valores = zv::contas::divideValor(valor, n);
    QDate vencimento = inicio;
    for (int i = 1; i <= n; ++i) {
        // The step is added before the first line is written, so no instalment falls on the start
        // date itself: from 10/01 with a step of 2 days, the lines fall on 12/01, 14/01 and so on.
        vencimento = vencimento.addDays(passoDias);
        linhas.append({QString::number(i), zv::contas::documentoParcela(lancamento, i, n), valores.at(i - 1).formata(2),
                       vencimento.toString(QStringLiteral("dd/MM/yyyy"))});
    }
    return linhas;
}

// Duplicates are judged on this shortened form, so two cells that differ only after the tenth
// character count as the same document.
QString documentoArmazenado(const QString& celula) { return RemoveTexto(celula, QStringLiteral(" ")).left(10); }

Currency taxaDocumento(Currency valor, Currency taxa) { return (valor * taxa / 100).arredondaFormatado(2); }

QString validaParcelasCartao(const QList<LinhaParcelaCartao>& linhas, const QString& observacao,
                             QList<TParcelaDocumentoCartao>* parcelas)
{
    const QString erroDocumento = QString::fromUtf8("Erro na digitação dos nº de documento!");
    const QString erroDatas = QStringLiteral("Erro nas datas!");
    int k = int(linhas.size());
    auto vazia = [](const LinhaParcelaCartao& l) {
        return l.documento.trimmed().isEmpty() && l.valor.trimmed().isEmpty() && l.vencimento.trimmed().isEmpty();
    };
    // Only blank lines at the end are dropped; a blank line between filled ones stays and fails
    // the document check below.
    while (k > 0 && vazia(linhas.at(k - 1)))
        --k;
    if (k == 0)
        return erroDocumento;

    QList<TParcelaDocumentoCartao> lidas;
    QSet<QString> documentos;
    for (int i = 0; i < k; ++i) {
        const LinhaParcelaCartao& l = linhas.at(i);
        const QString documento = documentoArmazenado(l.documento);
        if (documento.isEmpty() || documentos.contains(documento))
            return erroDocumento;
        documentos.insert(documento);
        const QDate vencimento = leDataCartao(l.vencimento);
        // Dates must strictly increase, so two instalments on one day are refused. From the second
        // line on, lidas holds the previous line, because a failing line returns at once.
        if (!vencimento.isValid() || (i > 0 && vencimento <= lidas.last().dtVencimento))
            return erroDatas;
        // Read as every typed amount is: "1.000" is one thousand.
        std::optional<Currency> v;
        try {
            v = zv::moedaDigitada(l.valor, QStringLiteral("Valor"));
        } catch (const zv::Erro&) {
        }
        if (!v || *v <= Currency())
            return QString::fromUtf8("O valor da parcela %1 é inválido!").arg(i + 1);
        // The instalment's number is the one its cell shows.
        bool numero = false;
        const int nrParcela = l.parcela.trimmed().toInt(&numero);
        if (!numero || nrParcela < 1)
            return QString::fromUtf8("O número da parcela %1 é inválido!").arg(i + 1);
        TParcelaDocumentoCartao p;
        p.nrParcela = nrParcela;
        p.dsDocumento = documento;
        p.vlValor = *v;
        p.dtVencimento = vencimento;
        p.dsObservacao = observacao;
        lidas.append(p);
    }
    // The caller's list is touched only after every line has passed.
    if (parcelas)
        *parcelas = lidas;
    return {};
}

QString distribuiTaxaCartao(QList<TParcelaDocumentoCartao>& parcelas, Currency valor, Currency taxa)
{
    Currency soma;
    for (const TParcelaDocumentoCartao& p : parcelas)
        soma += p.vlValor;
    // The list is left unchanged when the sums differ.
    if (soma != valor)
        return QString::fromUtf8("A soma das parcelas (R$ %1) difere do valor pago com cartão (R$ %2)!")
            .arg(soma.formata(), valor.formata());
    const Currency total = taxaDocumento(valor, taxa);
    Currency distribuida;
    for (int i = 0; i < parcelas.size(); ++i) {
        TParcelaDocumentoCartao& p = parcelas[i];
        // The last instalment takes what is left, so the fees add up exactly to the document's
        // fee. For 100.00 at 2.5% in 33.33, 33.33 and 33.34, the total is 2.50, the first two get
        // 0.83 each and the last gets 0.84.
        p.vlDesconto = i + 1 < parcelas.size() ? taxaDocumento(p.vlValor, taxa) : total - distribuida;
        distribuida += p.vlDesconto;
    }
    return {};
}

QString numeroDocumentoCartao(const QSqlDatabase& db, const QString& lancamento, int cdCartao, const QString& dsStatus)
{
    const QString base = lancamento.left(LarguraNumeroCartao);
    for (int n = 0; n < 100; ++n) {
        QString numero = base;
        if (n > 0) {
            const QString sufixo = n == 1 ? QStringLiteral(".") : QStringLiteral(".%1").arg(n);
            // The base is shortened to make room for the suffix, keeping the number within ten
            // characters: 1234567890 is followed by "123456789.", then "12345678.2", and from the
            // tenth retry "1234567.10". A short base such as 123 just grows to "123." and "123.2".
            numero = base.left(LarguraNumeroCartao - sufixo.size()) + sufixo;
        }
        if (!TDAODocumentoCartao::existe(db, numero, cdCartao, dsStatus))
            return numero;
    }
    // Reached once the plain number and all suffixes up to ".99" are taken.
    throw zv::Erro(QString::fromUtf8("Não há número livre para o documento do cartão do lançamento %1.").arg(lancamento));
}

QString observacaoCartao(bool contasPagar)
{
    return contasPagar ? QString::fromUtf8("Baixa de contas a Pagar c Cartão")
                       : QString::fromUtf8("Baixa de contas a Receber c Cartão");
}

QString gravaDocumentoCartao(const QSqlDatabase& db, const PedidoDocumentoCartao& pedido)
{
    zv::dominio::TDocumentoCartao doc;
    doc.cdCartao = pedido.cdCartao;
    doc.dsStatus = pedido.contasPagar ? QStringLiteral("A") : QStringLiteral("B");
    doc.cdTipo = pedido.contasPagar ? 25 : 22;
    doc.cdComissao = pedido.cdUsuario;
    doc.dtEmissao = pedido.emissao;
    doc.vlValor = pedido.valor;
    // Same formula and rounding as the total in distribuiTaxaCartao, so document and instalment
    // fees agree when both get the same amount and rate.
    doc.vlDesconto = taxaDocumento(pedido.valor, pedido.taxa);
    doc.cdTipoCartao = pedido.posicaoTipo + 1;
    doc.parcelas = pedido.parcelas;
    const QString evento = pedido.contasPagar ? QString::fromUtf8("Inclusão de Contas a Pagar Baixa com Cartão")
                                              : QString::fromUtf8("Inclusão de Contas a Receber Baixa com Cartão");
    zv::db::comRetentativa(db, [&] {
        TDAODocumentoCartao::marcaTipoCartao(db, pedido.lancamento, pedido.cdCliente, doc.cdTipoCartao);
        // The number is searched inside the retried block, so a repeated attempt looks for a free
        // one again instead of reusing the number from the failed attempt.
        doc.dsLancamento = numeroDocumentoCartao(db, pedido.lancamento, pedido.cdCartao, doc.dsStatus);
        TDAODocumentoCartao::insere(db, doc);
        const int registro = LogEventos::registra(evento, QString(), QString(), Currency(), pedido.cdUsuario,
                                                  pedido.contasPagar ? QStringLiteral("4") : QStringLiteral("3"), QString(), db);
        // Needs both the number chosen above and the log record just created, hence its place at
        // the end.
        LogEventos::nomeiaDocumento(db, QStringLiteral("o documento do cartão ") + doc.dsLancamento, registro);
    });
    return doc.dsLancamento;
}

} // namespace zv::receber
