#include "purchasing/orders/RelDistLivros.h"

#include "purchasing/orders/ConsultasPedido.h"

using namespace zv::rel;

TFrmRelDistLivros::TFrmRelDistLivros(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelDistLivros"));
    setWindowTitle(QStringLiteral("Distribuição de livros recebidos"));
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    QRLblPedido = &cab.texto(0, 0, 100, 5, QString()).negrito().chamado(QStringLiteral("QRLblPedido"));
    const double x[] = {0, 12, 32, 102, 120, 138, 160, 175};
    const char* titulos[] = {"Seq.", "Pré Venda", "Livro", "Pedido", "Recebido", "Aluno", "Forração", "Fornecedor"};
    for (int i = 0; i < 8; ++i)
        cab.texto(x[i], 6, 20, 5, QString::fromUtf8(titulos[i])).negrito();
    Grupo& g = QRMdRel.grupo(QStringLiteral("nrOrcamento"));
    Banda& gc = g.cabecalho(6);
    gc.campo(12, 0, 20, 5, QStringLiteral("nrOrcamento")).negrito();
    gc.campo(32, 0, 80, 5, QStringLiteral("nmCliente")).negrito();
    gc.campo(112, 0, 20, 5, QStringLiteral("cdCliente"));
    gc.campo(135, 0, 55, 5, QStringLiteral("tipoForracao"));
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(0, 0, 12, 5, QStringLiteral("nrOrcamentoDia"));
    d.campo(12, 0, 20, 5, QStringLiteral("cdProduto"));
    d.campo(32, 0, 70, 5, QStringLiteral("nmProduto")).chamado(QStringLiteral("QRDBTextLivro"));
    d.campo(102, 0, 16, 5, QStringLiteral("Pedido")).aDireita();
    d.campo(120, 0, 16, 5, QStringLiteral("Recebido")).aDireita();
    d.campo(160, 0, 30, 5, QStringLiteral("nmFornecedor"));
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
    for (bool faltam : {false, true}) {
        TFrmRelDistLivros rel;
        rel.preenche(nrLancto, produtos, faltam, grupoLivros);
        rel.Preview();
    }
}

#include "moc_RelDistLivros.cpp"
