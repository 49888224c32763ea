/*
 * Lays out and fills the two-sided statement, purchases on the left and payments on the right. The
 * constructor builds the bands and leaves the header texts blank; preenche() supplies rows and
 * texts, so it has to run before the preview. Each row travels as eight strings placed in the
 * order of ColunasExtrato.
 */
#include "reports/finance/extratos/RelExtrato.h"

using namespace zv::rel;
using zv::relfinanceiro::LinhaConsultaExtrato;
using zv::relfinanceiro::MetadeExtrato;

namespace {

// Each half lists date, document, amount and kind. The constructor picks these names by index and
// celulas() returns its cells in the same order, so a change to one must be made in the others.
const QStringList ColunasExtrato{QStringLiteral("DataCompra"), QStringLiteral("DocCompra"),    QStringLiteral("ValorCompra"),
                          QStringLiteral("TipoCompra"), QStringLiteral("DataPagamento"), QStringLiteral("DocPagamento"),
                          QStringLiteral("ValorPagamento"), QStringLiteral("TipoPagamento")};

// An unset half gives four blank cells. A customer's settled document has an amount but neither
// date nor kind, so just those two stay blank.
QVariantList celulas(const MetadeExtrato& m)
{
    return {m.data.isValid() ? m.data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), m.documento,
            m.valor ? m.valor->formata() : QString(), m.tipo};
}

} // namespace

TfrmRelExtrato::TfrmRelExtrato(bool fornecedor, QWidget* parent)
    : TFrmMdRel(parent)
    , m_fornecedor(fornecedor)
{
    setObjectName(fornecedor ? QStringLiteral("frmRelExtFornecedor") : QStringLiteral("frmRelExtCliente"));
    QRLblTitulo->texto = fornecedor ? QStringLiteral("Extrato Fornecedor") : QStringLiteral("Extrato Cliente");
    // An empty statement still previews.
    QRMdRel.imprimeVazio = true;
    const double l = QRMdRel.larguraUtil();
    const double meia = l / 2;

    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 22);
    cab.nome = QStringLiteral("QRBandCabecalho");
    QrlPeriodo = &cab.texto(0, 0, meia, 4.5, QString()).chamado(QStringLiteral("QrlPeriodo"));
    QrlCodigo = &cab.texto(meia, 0, meia, 4.5, QString()).chamado(QStringLiteral("QrlCodigo"));
    QrlPessoa = &cab.texto(0, 5, l, 4.5, QString()).chamado(QStringLiteral("QrlPessoa"));
    cab.texto(0, 11, meia - 2, 4.5, QStringLiteral("Compras")).negrito().centralizado();
    cab.texto(meia, 11, meia, 4.5, QStringLiteral("Pagamentos")).negrito().centralizado();
    // Each half: date, document, amount, kind.
    const double x[] = {0, 20, 45, 73};
    const double w[] = {19, 24, 25, 24};
    const char* titulos[] = {"Data", "Doc.", "Valor", "Tipo"};
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("QRBandDetalhe");
    for (int metade = 0; metade < 2; ++metade)
        for (int i = 0; i < 4; ++i) {
            // For the payment amount, metade 1 and i 2 give x = meia + 45 and column 1 * 4 + 2 =
            // 6, ValorPagamento. The last column ends at 73 + 24 = 97, so half the width must be
            // at least that.
            const double px = metade * meia + x[i];
            Elemento& h = cab.texto(px, 16.5, w[i], 4.5, QString::fromLatin1(titulos[i])).negrito();
            Elemento& d = det.campo(px, 0, w[i], 4.5, ColunasExtrato[metade * 4 + i]).chamado(ColunasExtrato[metade * 4 + i]);
            if (i == 2) {
                h.aDireita();
                d.aDireita();
            } else if (i != 0) {
                d.comQuebra(); // a long document or kind wraps, the line growing with it
            }
        }
    cab.linha(0, 21.5, l, 21.5);
}

void TfrmRelExtrato::preenche(const QList<LinhaConsultaExtrato>& linhas, const QDate& de, const QDate& ate, const QString& nome,
                              const QString& codigo)
{
    Dados dados(ColunasExtrato);
    for (const LinhaConsultaExtrato& linha : linhas) {
        // A customer's cash sale paid in "Dinheiro" fills both halves of its line; one whose means
        // does not count as paid at once fills the purchase half alone.
        const auto [compra, pagamento] = zv::relfinanceiro::linhaImpressaExtrato(linha, m_fornecedor);
        dados.acrescenta(celulas(compra) + celulas(pagamento));
    }
    QRMdRel.defineDados(dados);
    QrlPeriodo->texto = QStringLiteral("Período: ") + de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" á ")
        + ate.toString(QStringLiteral("dd/MM/yyyy"));
    QrlPessoa->texto = (m_fornecedor ? QStringLiteral("Fornecedor: ") : QStringLiteral("Cliente: ")) + nome;
    QrlCodigo->texto = QStringLiteral("Código: ") + codigo;
}

#include "moc_RelExtrato.cpp"
