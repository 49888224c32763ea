/*
 * Prints the books of one purchase order as a list grouped by pre-sale. The constructor lays out
 * the bands and ties each field to a query column by name, while preenche sets the titles, runs
 * the query and hands its rows to the report. The static method goes through that cycle twice, for
 * the received books and then for the missing ones. A preview needs preenche first, because the
 * constructor leaves the order label empty and attaches no rows.
 */
#include "purchasing/orders/RelDistLivros.h"

#include "frame/session/CasasDecimais.h"
#include "purchasing/orders/ConsultasPedido.h"

using namespace zv::rel;

TFrmRelDistLivros::TFrmRelDistLivros(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelDistLivros"));
    setWindowTitle(QStringLiteral("Distribuição de livros recebidos"));
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    QRLblPedido = &cab.texto(0, 0, 100, 5, QString()).negrito().chamado(QStringLiteral("QRLblPedido"));
    // Codes as wide as the largest code, quantities as the largest quantity; names, the lining
    // and the supplier wrap whole. The pre-sale's student and lining head each pre-sale's rows.
    const double l = QRMdRel.larguraUtil();
    // x, w and titulos share one index. Each width stops one unit before the next column (36 + 48
    // = 84, next at 85), and the last takes what is left of l.
    const double x[] = {0, 16, 36, 85, 104, 123, 143, 169};
    const double w[] = {15, 19, 48, 18, 18, 19, 25, l - 169};
    const char* titulos[] = {"Seq.", "Pré Venda", "Livro", "Pedido", "Recebido", "Aluno", "Forração", "Fornecedor"};
    for (int i = 0; i < 8; ++i) {
        Elemento& t = cab.texto(x[i], 6, w[i], 5, QString::fromUtf8(titulos[i])).negrito();
        if (i == 3 || i == 4)
            t.aDireita();
    }
    Grupo& g = QRMdRel.grupo(QStringLiteral("nrOrcamento"));
    Banda& gc = g.cabecalho(6);
    gc.campo(x[1], 0, w[1], 5, QStringLiteral("nrOrcamento")).negrito();
    // The name spans the book and both quantity columns: 123 - 1 - 36 = 86 wide, ending just
    // before the student code.
    gc.campo(x[2], 0, x[5] - 1 - x[2], 5, QStringLiteral("nmCliente")).negrito().comQuebra();
    gc.campo(x[5], 0, w[5], 5, QStringLiteral("cdCliente"));
    gc.campo(x[6], 0, l - x[6], 5, QStringLiteral("tipoForracao")).comQuebra();
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(x[0], 0, w[0], 5, QStringLiteral("nrOrcamentoDia"));
    d.campo(x[1], 0, w[1], 5, QStringLiteral("cdProduto"));
    d.campo(x[2], 0, w[2], 5, QStringLiteral("nmProduto")).comQuebra().chamado(QStringLiteral("QRDBTextLivro"));
    d.campo(x[3], 0, w[3], 5, QStringLiteral("Pedido")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    d.campo(x[4], 0, w[4], 5, QStringLiteral("Recebido")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    d.campo(x[7], 0, w[7], 5, QStringLiteral("nmFornecedor")).comQuebra();
}

void TFrmRelDistLivros::preenche(int nrLancto, const QList<int>& produtos, bool faltam, int grupoLivros)
{
    FormCreate();
    const QString titulo = faltam ? QStringLiteral("Relação de livros que faltam chegar") : QStringLiteral("Distribuição de livros recebidos");
    QRLblTitulo->texto = titulo;
    QRMdRel.titulo = titulo;
    QRLblPedido->texto = QStringLiteral("Pedido de Compra: %1").arg(nrLancto);
    zv::compras::consultaDistribuicaoLivros(nrLancto, produtos, faltam, grupoLivros).preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();
    QRMdRel.defineDados(Dados::deConsulta(ADOQryRelDados));
}

void TFrmRelDistLivros::ImprimeRelatorioDeDistribuicaoDeLivros(const QList<int>& produtos, int nrLancto, int grupoLivros)
{
    // Each pass builds its own form, so no title or row of the first list reaches the second.
    for (bool faltam : {false, true}) {
        TFrmRelDistLivros rel;
        rel.preenche(nrLancto, produtos, faltam, grupoLivros);
        rel.Preview();
    }
}

#include "moc_RelDistLivros.cpp"
