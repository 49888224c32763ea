/*
 * Runs the screen where a user picks a debtor, lists his open installments, marks some and prints
 * them as trade bills or as one receipt. Choosing a debtor, by name or by code, fills the panel
 * and calls lista, which loads the installments and resets the marks. The name box, the code box
 * and m_devedores share one index, just as the grid rows, m_parcelas and m_marcas do, and these
 * must stay in step. Printing passes on only the launch and document numbers of the marked rows
 * and reads the installments again from the database, so what prints is what is still open at that
 * moment.
 */
#include "reports/finance/duplicatas/frmImpDup.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "receivables/recibos/Rel_Recibo.h"
#include "receivables/renegociacao/RelDupliReformula.h"
#include "reports/finance/duplicatas/FrmRelDuplicatas.h"
#include "platform/text/CpfCnpj.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

const QString Atencao = QStringLiteral("Atenção");

// Names the widget and hands the same pointer back with its own type, so that creating, naming and
// storing it fit in one expression.
template <class W>
W* nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// An installment without a date, such as one not yet paid, gives an empty cell.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A small check box: ticked for a marked row, empty for an unmarked one.
QPixmap figuraMarca(bool marcada)
{
    // The pixmap starts transparent so that the grid's own background, selected or not, shows
    // around the box.
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    // Half coordinates centre the one-pixel pen on whole pixels, which keeps the box's edges sharp
    // under antialiasing.
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (marcada) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(4, 8), QPointF(6.8, 11), QPointF(12, 4.5)});
    }
    return figura;
}

} // namespace

// Builds the widgets, loads the debtors once for the life of the screen and connects the signals
// last. In ImageList1 index 0 is the ticked figure and index 1 the empty one, an order mostraMarca
// relies on.
TFrmDuplicata::TFrmDuplicata(QWidget* parent)
    : TTelaMdi(parent)
    , ImageList1{figuraMarca(true), figuraMarca(false)}
{
    setObjectName(QStringLiteral("FrmDuplicata"));
    setWindowTitle(QStringLiteral("Impressão de resumo de duplicatas e recibos"));

    CbxDevedor = nomeado(new QComboBox(this), "CbxDevedor");
    CBCodigoCli = nomeado(new QComboBox(this), "CBCodigoCli");
    CBCodigoCli->setEditable(true);
    // A code confirmed with Enter is looked up as when the box is left, never added to the list.
    CBCodigoCli->setInsertPolicy(QComboBox::NoInsert);
    CbxDevedor->setMinimumWidth(320);
    LblRazao = nomeado(new QLabel(QStringLiteral("Razão............: "), this), "LblRazao");
    LblEndereco = nomeado(new QLabel(QStringLiteral("Endereço.......: "), this), "LblEndereco");
    LblBairro = nomeado(new QLabel(QStringLiteral("Bairro.............:"), this), "LblBairro");
    LblCPF = nomeado(new QLabel(QStringLiteral("CPF / CNPJ....: "), this), "LblCPF");
    LblRG = nomeado(new QLabel(QStringLiteral("RG / I.E..........:"), this), "LblRG");
    LblListados = nomeado(new QLabel(QStringLiteral("Listados--> "), this), "LblListados");
    EdtLancamento = nomeado(new QLineEdit(this), "EdtLancamento");
    EdtLancamento->setMaxLength(10);
    spdbtnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), "spdbtnPesquisar");
    CbxMarcar = nomeado(new QCheckBox(QStringLiteral("Marcar / Desmarcar todos"), this), "CbxMarcar");
    // The order of the options matters: BtnMdImprimirClick takes index 1 as the receipt, and
    // otherwise prints the bills.
    RgLayout = new TGrupoOpcoes(QStringLiteral("RgLayout"), QStringLiteral("Layout"), {QStringLiteral("&Duplicatas"), QStringLiteral("Re&cibos")}, this);
    RgLayout->setItemIndex(0);
    BtnMdImprimir = nomeado(new QPushButton(QStringLiteral("&Imprimir"), this), "BtnMdImprimir");
    BtnMdSair = nomeado(new QPushButton(QStringLiteral("Sai&r"), this), "BtnMdSair");

    // The grid opens with the ten columns lista fills and a single blank row, the same state
    // limpaGrade returns it to.
    SgDados = nomeado(new QTableWidget(1, 10, this), "SgDados");
    SgDados->setHorizontalHeaderLabels({QString(), QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Devedor"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Emissão"), QStringLiteral("Valor"),
                                        QStringLiteral("Amortizado"), QStringLiteral("Saldo"), QStringLiteral("Pagamento")});
    // The cells only display. The marks live in m_marcas and are changed by clicks, never by
    // editing a cell.
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDados->verticalHeader()->hide();
    SgDados->setColumnWidth(0, 28);
    SgDados->setMinimumSize(760, 260);

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The lambda is called on the spot, so `rotulo` is the finished label and not a function.
    auto* rotulo = [](QWidget* pai, const QString& t, QWidget* campo) {
        auto* l = new QLabel(t, pai);
        l->setBuddy(campo);
        return l;
    }(this, QStringLiteral("Sacado"), CbxDevedor);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(CbxDevedor, 0, 1);
    auto* rotuloCodigo = new QLabel(QStringLiteral("Código"), this);
    rotuloCodigo->setBuddy(CBCodigoCli);
    g->addWidget(rotuloCodigo, 0, 2);
    g->addWidget(CBCodigoCli, 0, 3);
    int linha = 1;
    // Each label takes a row of its own below the two boxes, across the four columns of the grid.
    for (QLabel* l : {LblRazao, LblEndereco, LblBairro, LblCPF, LblRG})
        g->addWidget(l, linha++, 0, 1, 4);
    raiz->addLayout(g);
    auto* busca = new QHBoxLayout;
    auto* rotuloLancto = new QLabel(QStringLiteral("Lançamento"), this);
    rotuloLancto->setBuddy(EdtLancamento);
    busca->addWidget(rotuloLancto);
    busca->addWidget(EdtLancamento);
    busca->addWidget(spdbtnPesquisar);
    busca->addWidget(CbxMarcar);
    busca->addStretch();
    busca->addWidget(LblListados);
    raiz->addLayout(busca);
    raiz->addWidget(SgDados, 1);
    auto* fim = new QHBoxLayout;
    fim->addWidget(RgLayout);
    fim->addStretch();
    fim->addWidget(BtnMdImprimir);
    fim->addWidget(BtnMdSair);
    raiz->addLayout(fim);

    ajudaRelatorio(this, 68, "Ajuda2");

    // Both lists by name then code, so the same index is the same person.
    m_devedores = devedoresDuplicata(db());
    for (const DevedorDuplicata& d : m_devedores) {
        CbxDevedor->addItem(d.nome);
        CBCodigoCli->addItem(QString::number(d.cdPessoa));
    }
    // A combo box selects its first item as soon as one is added, so both are cleared here.
    // Otherwise the screen would open with a debtor chosen but no panel or list for him.
    CbxDevedor->setCurrentIndex(-1);
    CBCodigoCli->setCurrentIndex(-1);

    // `activated` fires only when the user picks an item, not on setCurrentIndex. The handlers can
    // therefore align the two boxes without calling each other, and a change made by code must
    // call CbxDevedorChange itself.
    connect(CbxDevedor, &QComboBox::activated, this, [this] { CbxDevedorChange(); });
    zv::aoSairDoCampo(CbxDevedor, [this] { CbxDevedorExit(); });
    // editingFinished comes both on Enter and when the field loses focus, so the code is looked up
    // in either case.
    connect(CBCodigoCli->lineEdit(), &QLineEdit::editingFinished, this, [this] { CBCodigoCliExit(); });
    connect(spdbtnPesquisar, &QPushButton::clicked, this, [this] { spdbtnPesquisarClick(); });
    connect(SgDados, &QTableWidget::cellClicked, this, [this](int l, int) { SgDadosMouseUp(l); });
    // `clicked` is not emitted by setChecked, so limpaGrade can untick the box without running the
    // handler that marks every row.
    connect(CbxMarcar, &QCheckBox::clicked, this, [this] { CbxMarcarClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// Turns the index of the name box into a person's code. 0 stands for no debtor chosen, and the
// search and print buttons test for it.
int TFrmDuplicata::codigoDevedor() const
{
    const int i = CbxDevedor->currentIndex();
    return i >= 0 && i < m_devedores.size() ? m_devedores[i].cdPessoa : 0;
}

// Puts back the captions the constructor gives the labels, without any value after them.
void TFrmDuplicata::limpaPainel()
{
    LblRazao->setText(QStringLiteral("Razão............: "));
    LblEndereco->setText(QStringLiteral("Endereço.......: "));
    LblBairro->setText(QStringLiteral("Bairro.............:"));
    LblCPF->setText(QStringLiteral("CPF / CNPJ....: "));
    LblRG->setText(QStringLiteral("RG / I.E..........:"));
}

// Brings the code box, the panel and the list in line with the debtor at the current index of the
// name box. With no valid index only the code box is touched.
void TFrmDuplicata::CbxDevedorChange()
{
    const int i = CbxDevedor->currentIndex();
    CBCodigoCli->setCurrentIndex(i);
    if (i < 0 || i >= m_devedores.size())
        return;
    const DevedorDuplicata& d = m_devedores[i];
    LblEndereco->setText(QStringLiteral("Endereço.......:  ") + d.logradouro);
    LblBairro->setText(QStringLiteral("Bairro.............:  ") + d.bairro);
    // A legal entity shows its legal name under Razão and its state registration under RG / I.E.
    // For an individual `razao` holds the identity number, so Razão stays blank and that number
    // appears under RG / I.E.
    const bool juridica = d.juridica() && !d.razao.isEmpty();
    LblRazao->setText(QStringLiteral("Razão............: ") + (juridica ? d.razao : QString()));
    LblCPF->setText(QStringLiteral("CPF / CNPJ....:  ") + zv::documento::formataCpfCnpj(d.cpf));
    LblRG->setText(QStringLiteral("RG / I.E..........:  ") + (juridica ? d.rg : d.razao));
    // A newly chosen debtor is listed in full. The text in EdtLancamento narrows the list only
    // through the search button.
    lista(QString());
}

// A code that was typed and refused stays in the edit field; this puts back the one that belongs
// to the chosen name.
void TFrmDuplicata::CbxDevedorExit()
{
    CBCodigoCli->setCurrentIndex(CbxDevedor->currentIndex());
}

// Takes a typed code through three checks: it must be a number, belong to a debtor on file and be
// in the loaded list. An empty field keeps the current choice.
void TFrmDuplicata::CBCodigoCliExit()
{
    const QString codigo = CBCodigoCli->currentText().trimmed();
    if (codigo.isEmpty())
        return;
    // A code that is no debtor's changes nothing.
    bool numero = false;
    const int cdPessoa = codigo.toInt(&numero);
    if (!numero || !devedorDuplicata(db(), cdPessoa))
        return;
    // findText compares the whole text by default, so 12 finds the item "12" and not "120".
    const int i = CBCodigoCli->findText(codigo);
    if (i < 0) {
        // A debtor on file that the lists, loaded at opening, do not hold: no debtor is chosen.
        CbxDevedor->setCurrentIndex(-1);
        limpaGrade();
        limpaPainel();
        return;
    }
    CBCodigoCli->setCurrentIndex(i);
    // The name box has to move first, because CbxDevedorChange reads its index and not that of the
    // code box.
    CbxDevedor->setCurrentIndex(i);
    CbxDevedorChange();
}

void TFrmDuplicata::spdbtnPesquisarClick()
{
    if (codigoDevedor() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Selecione o sacado!"), Atencao);
        CbxDevedor->setFocus();
        return;
    }
    lista(EdtLancamento->text());
}

// Replaces the list with the debtor's open installments, narrowed by the launch text when it is
// not empty. The old rows and marks go first, so no mark survives a new search.
void TFrmDuplicata::lista(const QString& lancamento)
{
    limpaGrade();
    m_parcelas = parcelasDuplicata(db(), codigoDevedor(), lancamento);
    // One unset mark per installment. It must be sized before mostraMarca runs below, which reads
    // the mark of its row.
    m_marcas = QList<bool>(m_parcelas.size(), false);
    m_listado = true;
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(m_parcelas.size()));
    // The data rows and one blank row after them.
    SgDados->setRowCount(int(m_parcelas.size()) + 1);
    for (int r = 0; r < m_parcelas.size(); ++r) {
        const ParcelaDuplicata& p = m_parcelas[r];
        const QStringList celulas{QString(), p.dsLancamento, p.dsDocumento, p.devedor, textoData(p.vencimento), textoData(p.emissao),
                                  p.valor.formata(2), p.amortizado.formata(2), p.saldo.formata(2),
                                  textoData(p.pagamento)};
        // The cells follow the order of the column headers. The table takes ownership of each item
        // and deletes it on clearContents.
        for (int c = 0; c < celulas.size(); ++c)
            SgDados->setItem(r, c, new QTableWidgetItem(celulas[c]));
        mostraMarca(r);
    }
}

// Empties the data, the marks and the grid together, since a row index is used in all three.
void TFrmDuplicata::limpaGrade()
{
    m_parcelas.clear();
    m_marcas.clear();
    m_listado = false;
    LblListados->setText(QStringLiteral("Listados--> "));
    CbxMarcar->setChecked(false);
    // clearContents removes the items but leaves the column headers in place.
    SgDados->clearContents();
    SgDados->setRowCount(1);
}

void TFrmDuplicata::mostraMarca(int linha)
{
    // A row without an item in the first column, such as the blank one at the end, has no figure
    // to change.
    if (auto* item = SgDados->item(linha, 0))
        item->setData(Qt::DecorationRole, ImageList1[m_marcas[linha] ? 0 : 1]);
}

void TFrmDuplicata::SgDadosMouseUp(int linha)
{
    // The blank row after the data can be clicked too. With three installments its index is 3,
    // equal to the number of marks, and the click is ignored.
    if (linha < 0 || linha >= m_marcas.size())
        return;
    m_marcas[linha] = !m_marcas[linha];
    mostraMarca(linha);
}

// Gives every row the state of the check box, replacing marks set one by one. With no list loaded
// there are no rows to change.
void TFrmDuplicata::CbxMarcarClick()
{
    for (int r = 0; r < m_marcas.size(); ++r) {
        m_marcas[r] = CbxMarcar->isChecked();
        mostraMarca(r);
    }
}

// Collects the keys of the ticked rows in grid order. Launch and document go together because a
// document number alone may occur in more than one launch of the debtor.
QList<MarcaDuplicata> TFrmDuplicata::marcadas() const
{
    QList<MarcaDuplicata> lista;
    for (int r = 0; r < m_marcas.size(); ++r)
        if (m_marcas[r])
            lista.append({m_parcelas[r].dsLancamento, m_parcelas[r].dsDocumento});
    return lista;
}

// Checks the debtor first, then that a list is loaded with at least one row marked, and only then
// looks at the chosen layout. Each failed check tells the user and stops.
void TFrmDuplicata::BtnMdImprimirClick()
{
    const int codigo = codigoDevedor();
    if (codigo == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Selecione o sacado!"), Atencao);
        CbxDevedor->setFocus();
        return;
    }
    const QList<MarcaDuplicata> marcas = marcadas();
    if (!m_listado || m_parcelas.isEmpty() || marcas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Selecione pelo menos um lançamento."), Atencao);
        return;
    }
    if (RgLayout->ItemIndex() == 1) {
        imprimeRecibo(marcas);
        return;
    }
    // The marked installments still open, with the debtor of the list's own query.
    const QList<Duplicata> bills = duplicatas(db(), codigo, marcas);
    const std::optional<DevedorDuplicata> devedor = devedorDuplicata(db(), codigo);
    if (bills.isEmpty() || !devedor) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhuma duplicada listada!"), Atencao);
        return;
    }
    // The report form lives on the stack and is destroyed when the function returns, before its
    // parent.
    TFormRelDuplicatas rel(this);
    rel.preenche(bills, *devedor);
    rel.Preview();
}

// Adapts the general receipt form to the payment of titles, fills it and previews it. The caller
// must have made sure a debtor is chosen, since the index of the name box is used directly.
void TFrmDuplicata::imprimeRecibo(const QList<MarcaDuplicata>& marcas)
{
    const DevedorDuplicata& d = m_devedores[CbxDevedor->currentIndex()];
    const zv::rel::Dados itens = itensReciboDuplicata(db(), d.cdPessoa, marcas);
    // The amount received is the sum of the lines as they print, to the cent.
    Currency total;
    // Each line is rounded before it is added, so the total agrees with the printed column. Two
    // balances of 10.004 print as 10.00 each and give 20.00, where rounding the plain sum of
    // 20.008 would give 20.01.
    for (int i = 0; i < itens.quantidade(); ++i)
        total += Currency::deVariant(itens.valor(i, QStringLiteral("vlPagamento"))).arredondaFormatado(2);

    TFrmRel_Recibo rel(this);
    // The receipt of titles: no launch column, no signer's document, no remainder, no number.
    // The document moves into the launch's place, the value after it, and "Pago" (the open
    // balance too) takes the value's place.
    zv::rel::Banda* cab = rel.QrMdRel.primeiraBanda(zv::rel::TipoBanda::CabecalhoColunas);
    zv::rel::Banda* det = rel.QrMdRel.primeiraBanda(zv::rel::TipoBanda::Detalhe);
    if (cab && det) {
        // An element is known by its name or, when it has none, by its text. One loop can thus
        // match the captions of the header band and the columns of the detail band.
        const auto coluna = [](zv::rel::Elemento& e) { return e.nome.isEmpty() ? e.texto : e.nome; };
        for (zv::rel::Banda* b : {cab, det})
            for (zv::rel::Elemento& e : b->elementos) {
                const QString c = coluna(e);
                if (c == QStringLiteral("Lançamento") || c == QLatin1String("dsLancamento"))
                    e.visivel = false;
                else if (c == QLatin1String("Documento") || c == QLatin1String("dsDocumento"))
                    e.ret.moveLeft(0);
                else if (c == QLatin1String("Valor") || c == QLatin1String("vlPagamento"))
                    e.ret.moveLeft(28);
            }
        // The caption and the field share the same left edge and width, 58 to 84, and both align
        // right, so "Pago" stands over its figures.
        cab->texto(58, 0.5, 26, 4.5, QStringLiteral("Pago")).negrito().aDireita().chamado(QStringLiteral("RLLabel8"));
        det->campo(58, 0, 26, 4.5, QStringLiteral("vlPagamento")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("rlPago"));
    }
    rel.QRLabel13->texto = EstadoLogin().dsCidade;
    if (zv::rel::Elemento* nota = rel.QrMdRel.elemento(QStringLiteral("QRLabel14")))
        nota->texto = QStringLiteral("# DOCUMENTO SEM VALOR FISCAL.PELO QUAL DAMOS PLENA E TOTAL QUITAÇÃO #");
    rel.QRLblCGCAssinante->visivel = rel.QRLblEndAssinante->visivel = rel.QrlRestante->visivel = false;
    rel.QRLblNr->texto = QStringLiteral("Nº ");
    rel.QrlForma->texto = QString();
    // A legal entity with a legal name is named by it; anyone else appears under the name shown in
    // the box.
    const QString pagador = d.juridica() && !d.razao.isEmpty() ? d.razao : CbxDevedor->currentText();
    rel.QRETexto->texto = QStringLiteral("Recebi(emos) de(a) ") + pagador
        + QStringLiteral(" , a importância líquida acima discriminada. Correspondente à Recebimento ")
        + QStringLiteral("de Título(s) discriminados abaixo, para clareza firmo o presente.");
    rel.QRLblValor->texto = total.formata(2);
    rel.QRlblData->texto = zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The amount in words is made from the same rounded total as the figure above, so the two
    // cannot differ.
    rel.QREExtenso->texto = zv::receber::extensoDuplicata(total);
    rel.defineItens(itens);
    // Shown even when no marked installment is still open.
    rel.QrMdRel.imprimeVazio = true;
    rel.Preview();
}

#include "moc_frmImpDup.cpp"
