/*
 * Finds a recorded conference by supplier, launch number and document type and prints it again,
 * then prints a second report of its products when antesDepoisConferencia returns some. The rows
 * of the first report come from a query run in the report's own dataset, while its totals, due
 * dates and access key are fetched apart and written into labels before the preview. A conference
 * without rows ends the print with a warning, and the second report is not tried.
 */
#include "stock/movimento/telas/ReimpressaoConferencia.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Currency.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/impressao/DadosImpressao.h"
#include "receipt/impressao/RelEntradaAntesDepois.h"
#include "receipt/impressao/RelEntradaConferencia.h"
#include "stock/movimento/ConferenciaEntrada.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::estoque;
using namespace zv::recebimento;

namespace {

void aviso(const QString& texto) { zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção")); }
// The value becomes a double only to be formatted with two decimals; no calculation is done on the
// result.
QString n2Conferencia(zv::Currency v) { return zv::formataNumero(v.paraDouble(), 2); }

} // namespace

TfrmReimpressaoConferencia::TfrmReimpressaoConferencia(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmReimpressaoConferencia"));
    setWindowTitle(QStringLiteral("Reimpressão de Conferência"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Reimpressão de Conferência de Entrada"), this, true));
    auto* gb = new QGroupBox(QStringLiteral("Opções"), this);
    gb->setObjectName(QStringLiteral("gbOpcoes"));
    auto* f = new QFormLayout(gb);
    cbxFornecedor = new QComboBox(gb);
    cbxFornecedor->setObjectName(QStringLiteral("cbxFornecedor"));
    cbxFornecedor->setEditable(true);
    cbxFornecedor->setInsertPolicy(QComboBox::NoInsert);
    cbxFornecedor->setMinimumWidth(380);
    // Sends the box's focus events to eventFilter, which is how cbxFornecedorExit gets called; no
    // signal is connected for it.
    cbxFornecedor->installEventFilter(this);
    new TListaCodigos(cbxFornecedor, TListaCodigos::Forma::NomeCodigo);
    edtLancamento = new QLineEdit(gb);
    edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    edtLancamento->setMaxLength(10);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), gb);
    tipo->setObjectName(QStringLiteral("rgTipo"));
    auto* lt = new QHBoxLayout(tipo);
    rgTipo = new QButtonGroup(tipo);
    // The position of each text is its button id: 0 for the invoice, 1 for the order.
    // btnImprimirClick tests for 1.
    const QStringList tipos = {QStringLiteral("Nota Fiscal"), QStringLiteral("Pedido")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto* b = new QRadioButton(tipos[i], tipo);
        b->setObjectName(QStringLiteral("rgTipo%1").arg(i));
        rgTipo->addButton(b, i);
        lt->addWidget(b);
    }
    rgTipo->button(0)->setChecked(true);
    f->addRow(QStringLiteral("Fornecedor | Código"), cbxFornecedor);
    f->addRow(QStringLiteral("Número Lancamento"), edtLancamento);
    f->addRow(tipo);
    raiz->addWidget(gb);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmReimpressaoConferencia::FormCreate()
{
    QList<TCodigoNome> lista;
    for (const TDadosFornecedor& d : TNEGLojaConsultas::getFornecedores(true, true))
        lista.append({d.codigo, d.nome});
    TListaCodigos::de(cbxFornecedor)->preencheRegistros(lista);
    // Cleared after the fill so that the screen opens with no supplier, which btnImprimirClick
    // recognises by the empty text and refuses.
    cbxFornecedor->setEditText(QString());
}

// The event still goes to the base class, so the combo handles the focus loss as usual.
bool TfrmReimpressaoConferencia::eventFilter(QObject* o, QEvent* e)
{
    if (o == cbxFornecedor && e->type() == QEvent::FocusOut)
        cbxFornecedorExit();
    return TTelaMdi::eventFilter(o, e);
}

// A typed name that matches no supplier gives -1 and is wiped. The print then stops at its empty
// text test and asks for a supplier, instead of searching under code -1.
void TfrmReimpressaoConferencia::cbxFornecedorExit()
{
    if (TListaCodigos::de(cbxFornecedor)->codigoOu(-1) < 0)
        cbxFornecedor->setEditText(QString());
}

void TfrmReimpressaoConferencia::btnImprimirClick()
{
    if (cbxFornecedor->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um fornecedor!"));
        cbxFornecedor->setFocus();
        return;
    }
    // The number stays text throughout and is not converted. Trimming makes a box holding only
    // spaces count as empty.
    const QString numero = edtLancamento->text().trimmed();
    if (numero.isEmpty()) {
        aviso(QStringLiteral("Digite o lançamento!"));
        edtLancamento->setFocus();
        return;
    }
    const int fornecedor = TListaCodigos::de(cbxFornecedor)->codigoOu(-1);
    // Anything but the order button counts as an invoice. The flag chooses "D" or "C" for the
    // query below and is passed on to the due dates and to the price comparison.
    const bool pedido = rgTipo->checkedId() == 1;
    {
        // Lives only inside this block, so the first report is gone before the second one is
        // built.
        TFrmRelEntradaConferencia rel(this);
        TNEGLojaConsultas::getQueryConferencia(fornecedor, numero, pedido ? QStringLiteral("D") : QStringLiteral("C")).preparaEm(rel.ADOQryRelDados);
        rel.ADOQryRelDados.executa();
        // Stepping to the first row is the existence test. It uses that row up, which is why the
        // query has to be executed again before printing.
        if (!rel.ADOQryRelDados.proxima()) {
            aviso(QStringLiteral("Conferência não encontrada!"));
            return;
        }
        rel.ADOQryRelDados.executa(); // back before the first row for the layout
        // The totals are optional. Without them only the freight type label is emptied, and the
        // other footer labels keep the text the report was built with.
        if (const auto t = totaisConferencia(db(), numero, fornecedor)) {
            rel.QRLabel16->texto = n2Conferencia(t->baseIcms);
            rel.QRLabel17->texto = n2Conferencia(t->valorIcms);
            rel.QRLabel18->texto = n2Conferencia(t->baseIcmsSub);
            rel.QRLabel31->texto = n2Conferencia(t->icmsSub);
            rel.QRLabel19->texto = n2Conferencia(t->valorProdutos);
            rel.QRLabel35->texto = n2Conferencia(t->totalNota);
            rel.QRLabel26->texto = n2Conferencia(t->frete);
            rel.QRLabel27->texto = n2Conferencia(t->freteConhecimento);
            rel.QRLabel28->texto = n2Conferencia(t->despAcessorias);
            rel.QRLabel29->texto = n2Conferencia(t->valorIpi);
            rel.QRLblDesconto->texto = zv::formataNumero(t->percentualDesconto, 2, false);
            rel.QRLabel25->texto = TipoFreteRodape(t->nrFrete);
        } else {
            rel.QRLabel25->texto.clear();
        }
        // Fetched whether or not totals were found. The labels that use it must be filled before
        // Preview.
        const ParcelasConferencia p = parcelasConferencia(db(), numero, fornecedor, pedido);
        rel.QRLabel2->texto = QStringLiteral("Fornecedor");
        rel.QrlChave->texto = QStringLiteral("Chave de Acesso no caso de NF_e: ") + p.chaveAcesso;
        rel.QRLblVencimentos->texto = QStringLiteral("Vencimentos:") + p.vencimentos;
        rel.Preview();
    }
    // Reached only after the first report has been shown. With no products the method ends without
    // a message, as the conference itself was already delivered.
    const QList<ProdutoAntesDepois> produtos = antesDepoisConferencia(db(), numero, fornecedor, pedido);
    if (produtos.isEmpty())
        return;
    TFrmRelEntradaAntesDepois rel(this);
    rel.QRLabel9->texto = QStringLiteral("Markup Varejo");
    rel.defineProdutos(produtos);
    rel.Preview();
}

#include "moc_ReimpressaoConferencia.cpp"
