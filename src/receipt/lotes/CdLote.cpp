/*
 * Keeps the batches of one product: lists them with their totals, shows one on the data page, and
 * adds, changes or deletes it through CadastroLote. An opener hands the product over in
 * abreProduto, and ConsultarLotes then runs a query bound to that product's code. CarregaCampos
 * copies the current row to the page and keeps two snapshots of it, which Salva passes on with the
 * edited batch so that a real change can be told from a mere effect of display. Status decides
 * which fields HabilitaCampos opens, so it has to hold Novo or Alterar before the fields are
 * enabled.
 */
#include "receipt/lotes/CdLote.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/lotes/CadastroLote.h"

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace CadastroLote = zv::recebimento::CadastroLote;

namespace {

// Builds a field that only displays. It goes through fixaCampo with no focus policy, so Tab and
// the mouse pass over it and the product and manufacturer are filled by camposDoProduto alone.
QLineEdit* campoFixoLote(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumWidth(largura);
    fixaCampo(e, Qt::NoFocus);
    return e;
}

QDate hojeEstacao() { return zv::db::Relogio::agoraEstacao().date(); }

// The list's total and dates as the data page shows them, on both engines: the total whole, with
// the store's quantity decimals (and more when it has them: a batch of 12,375 never lists 12,38),
// the dates as dates (SQLite hands a batch's latest date over as text).
class DelegadoLote : public QStyledItemDelegate {
public:
    // Chooses how displayText renders the column; Quantidade is also the one that initStyleOption
    // aligns to the right.
    enum class Tipo { Quantidade, Data };
    DelegadoLote(TFrmMdCadastro* form, Tipo tipo) : QStyledItemDelegate(form), m_form(form), m_tipo(tipo) {}
    // A null value gives an empty cell, not a zero or a made-up date. Dates go through momentoDe
    // so that text and real dates come out alike, and one that can't be read is left blank.
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        if (valor.isNull())
            return {};
        if (m_tipo == Tipo::Quantidade)
            return zv::casas::formataQtd(valor.toDouble());
        const QDate d = zv::db::momentoDe(valor).date();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }

protected:
    // The base call has to come first because it fills the option from the model; the alignment
    // and the form's own DBGrid1DrawColumnCell then adjust that result. Called earlier, their
    // settings could be overwritten.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (m_tipo == Tipo::Quantidade)
            opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        m_form->DBGrid1DrawColumnCell(*opcao, indice);
    }

private:
    TFrmMdCadastro* m_form;
    Tipo m_tipo;
};

} // namespace

TFrmcdLote::TFrmcdLote(QWidget* parent) : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmcdLote"));
    setWindowTitle(QStringLiteral("Cadastro de Lotes"));
    QWidget* d = TBSheetMdCadastroDados;

    EdtcdProduto = campoFixoLote(d, "EdtcdProduto", 80);
    EdtProduto = campoFixoLote(d, "EdtProduto", 300);
    EdtcdFabricante = campoFixoLote(d, "EdtcdFabricante", 80);
    EdtFabricante = campoFixoLote(d, "EdtFabricante", 300);
    EdtLote = new QLineEdit(d);
    EdtLote->setObjectName(QStringLiteral("EdtLote"));
    limitaAColuna(EdtLote, QStringLiteral("IteLote"), QStringLiteral("nrLote"));
    EdtDescricao = new QLineEdit(d);
    EdtDescricao->setObjectName(QStringLiteral("EdtDescricao"));
    limitaAColuna(EdtDescricao, QStringLiteral("IteLote"), QStringLiteral("dsLote"));
    EdtDescricao->setMinimumWidth(300);
    dtValidade = CampoDataTela(d, "dtValidade");
    dtFabricacao = CampoDataTela(d, "dtFabricacao");
    dtValidade->setDate(hojeEstacao());
    dtFabricacao->setDate(hojeEstacao());
    EdtQtd = new QLineEdit(QStringLiteral("0"), d);
    EdtQtd->setObjectName(QStringLiteral("EdtQtd"));
    EdtQtd->setAlignment(Qt::AlignRight);
    EdtQtd->setMaximumWidth(120);
    ligaNumeroAColuna(EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteLote"), QStringLiteral("nrqtd"));
    MarcaObrigatorio(EdtLote);

    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "LblEdtcdProduto", QStringLiteral("Cod. Produto"), EdtcdProduto), 0, 0);
    g->addWidget(EdtcdProduto, 1, 0);
    g->addWidget(RotuloCampo(d, "LblEdtProduto", QStringLiteral("Produto"), EdtProduto), 0, 1, 1, 2);
    g->addWidget(EdtProduto, 1, 1, 1, 2);
    g->addWidget(RotuloCampo(d, "LblEdtcdFabricante", QStringLiteral("Codigo"), EdtcdFabricante), 2, 0);
    g->addWidget(EdtcdFabricante, 3, 0);
    g->addWidget(RotuloCampo(d, "LblEdtFabricante", QStringLiteral("Fabricante"), EdtFabricante), 2, 1, 1, 2);
    g->addWidget(EdtFabricante, 3, 1, 1, 2);
    g->addWidget(RotuloCampo(d, "LblEdtLote", QStringLiteral("Lote"), EdtLote), 4, 0);
    g->addWidget(EdtLote, 5, 0);
    g->addWidget(RotuloCampo(d, "LblEdtDescricao", QStringLiteral("Descrição/Obs"), EdtDescricao), 4, 1, 1, 2);
    g->addWidget(EdtDescricao, 5, 1, 1, 2);
    g->addWidget(RotuloCampo(d, "LbldtValidade", QStringLiteral("Data validade"), dtValidade), 6, 0);
    g->addWidget(dtValidade, 7, 0);
    g->addWidget(RotuloCampo(d, "LbldtFabricacao", QStringLiteral("Data fabricação"), dtFabricacao), 6, 1);
    g->addWidget(dtFabricacao, 7, 1);
    g->addWidget(RotuloCampo(d, "LblEdtQtd", QStringLiteral("Quantidade"), EdtQtd), 6, 2);
    g->addWidget(EdtQtd, 7, 2);
    g->setRowStretch(8, 1);
    g->setColumnStretch(3, 1);
    MarcaRotulosObrigatorios(d);

    // The product's code, reference and description over the list.
    LblCdProduto = new QLabel(PnlMdConsulta);
    LblCdProduto->setObjectName(QStringLiteral("LblCdProduto"));
    LblReferencia = new QLabel(PnlMdConsulta);
    LblReferencia->setObjectName(QStringLiteral("LblReferencia"));
    LblDescricao = new QLabel(PnlMdConsulta);
    LblDescricao->setObjectName(QStringLiteral("LblDescricao"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(RotuloTela(QStringLiteral("Produto:"), PnlMdConsulta, true));
    LblCdProduto->setMinimumWidth(70);
    LblReferencia->setMinimumWidth(140);
    linha->addWidget(LblCdProduto);
    linha->addWidget(LblReferencia);
    linha->addWidget(LblDescricao, 1);
    // The product line goes below what the base form already placed in the panel: row 2 across two
    // columns in a grid layout, or the end of a box layout.
    if (auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout()))
        g->addLayout(linha, 2, 0, 1, 2);
    else if (auto* b = qobject_cast<QBoxLayout*>(PnlMdConsulta->layout()))
        b->addLayout(linha);

    for (QPushButton* b : {BtnMdPrimeiro, BtnMdUltimo, BtnMdImprimir})
        b->hide();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Lote"), QStringLiteral("Produto")});
    CmbConsulta->setCurrentIndex(CadastroLote::Todos);
    // The batch number identifies a row in this list, which is enough because the query holds a
    // single product. Salva returns that same number.
    defineCampoChave(QStringLiteral("Lote"));
    defineTitulos({QStringLiteral("Lote"), QStringLiteral("Quantidade"), QStringLiteral("Fabricacao"), QStringLiteral("Validade")});
    // The delegates are set by column position, so they depend on the order of the titles above: 0
    // is the batch, 1 the quantity, 2 and 3 the two dates. Changing the query's column order means
    // changing these indexes too.
    DBGrid1->setItemDelegateForColumn(1, new DelegadoLote(this, DelegadoLote::Tipo::Quantidade));
    for (int c : {2, 3})
        DBGrid1->setItemDelegateForColumn(c, new DelegadoLote(this, DelegadoLote::Tipo::Data));
    // Only these two fields have a check on leaving; eventFilter tells them apart by pointer.
    EdtLote->installEventFilter(this);
    EdtQtd->installEventFilter(this);
    HabilitaCampos(false);
}

// Before the form is shown this only stores the product, and FormCreate does the first listing; on
// a visible form the list is read again at once. An origin other than "E" is taken as "P", so the
// rest of the class has just two cases to handle.
void TFrmcdLote::abreProduto(const zv::cadprodutos::ProdutoAberto& produto)
{
    m_cdProduto = produto.cdProduto;
    m_descricao = produto.descricao;
    m_origem = produto.origem == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("P");
    if (isVisible())
        ConsultarLotes();
}

// The base part runs first, then the list page is brought forward and filled. Buttons and Status
// end in Padrao, so the form opens with no edit in progress.
void TFrmcdLote::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    edtConsulta->setText(QStringLiteral(" "));
    ConsultarLotes();
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    edtConsulta->setFocus();
}

// Columns from the fifth on (index 4) are hidden, not dropped, since the labels and the data page
// read such fields by name from the current row. The hiding is repeated after each query, as the
// columns come from the model just filled.
void TFrmcdLote::ConsultarLotes()
{
    AtualizaConsulta();
    for (int c = 4; c < ADOQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    rotulosDoProduto();
}

// The first row speaks for the whole list because the query is bound to one product. With no rows,
// the code and description given by the opener are shown and the reference stays blank, so an
// empty search still says which product it is about.
void TFrmcdLote::rotulosDoProduto()
{
    const bool tem = ADOQryConsulta->rowCount() > 0;
    const QSqlRecord r = tem ? ADOQryConsulta->record(0) : QSqlRecord();
    LblCdProduto->setText(tem ? r.value(QStringLiteral("cdProduto")).toString() : QString::number(m_cdProduto));
    LblReferencia->setText(tem ? r.value(QStringLiteral("Referencia")).toString() : QString());
    LblDescricao->setText(tem ? r.value(QStringLiteral("Descricao")).toString() : m_descricao);
}

void TFrmcdLote::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    consulta.prepara(CadastroLote::consulta(campoFiltro));
    consulta.param(QStringLiteral("CODIGO"), m_cdProduto);
    if (campoFiltro == CadastroLote::PorLote || campoFiltro == CadastroLote::PorProduto)
        CadastroLote::filtroTexto(campoFiltro, texto).vincula(consulta);
}

// Picks the manufacturer from one of three places. Origin "E" uses the properties the opener left
// on the form; otherwise a new batch, or a page with no current row, looks it up from the product;
// an existing batch shows what its own row carries. A negative code from the lookup means there is
// none and is shown as blank, which loteDaTela turns back into -1.
void TFrmcdLote::camposDoProduto(bool novo)
{
    EdtcdProduto->setText(QString::number(m_cdProduto));
    EdtProduto->setText(m_descricao);
    if (m_origem == QLatin1String("E")) {
        EdtcdFabricante->setText(property("Label13").toString());
        EdtFabricante->setText(property("LblFabricante").toString());
    } else if (novo || !temRegistroAtual()) {
        const CadastroLote::Fabricante f = CadastroLote::fabricanteDoProduto(m_cdProduto);
        EdtcdFabricante->setText(f.codigo >= 0 ? QString::number(f.codigo) : QString());
        EdtFabricante->setText(f.nome);
    } else {
        const QVariant cd = valorAtual(QStringLiteral("cdFabricante"));
        EdtcdFabricante->setText(cd.isNull() ? QString() : cd.toString());
        EdtFabricante->setText(valorAtual(QStringLiteral("nmPessoa")).toString());
    }
}

// Fills the page and then takes both snapshots. m_lido holds the values as listed, m_mostrado the
// same batch read back from the fields, so it has to be taken last. They can differ with nobody
// typing: a batch listed without an expiry date has an invalid date in m_lido, while the date
// editor, which can't be empty, still gives some date to m_mostrado.
void TFrmcdLote::CarregaCampos()
{
    EdtLote->setText(valorAtual(QStringLiteral("Lote")).toString());
    mostraNumero(EdtQtd, valorAtual(QStringLiteral("Quantidade")).toDouble());
    const QDate fab = valorAtual(QStringLiteral("Fabricacao")).toDate();
    const QDate val = valorAtual(QStringLiteral("Validade")).toDate();
    if (fab.isValid())
        dtFabricacao->setDate(fab);
    if (val.isValid())
        dtValidade->setDate(val);
    EdtDescricao->setText(valorAtual(QStringLiteral("dsLote")).toString());
    camposDoProduto(false);
    m_lido.cdProduto = m_cdProduto;
    m_lido.nrLote = valorAtual(QStringLiteral("Lote")).toString();
    m_lido.dsLote = valorAtual(QStringLiteral("dsLote")).toString();
    m_lido.validade = val;
    m_lido.dtFabricacao = fab;
    m_lido.quantidade = valorAtual(QStringLiteral("Quantidade")).toDouble();
    m_mostrado = loteDaTela();
}

TLoteCadastro TFrmcdLote::loteDaTela() const
{
    bool ok = false;
    const int fabricante = EdtcdFabricante->text().trimmed().toInt(&ok);
    TLoteCadastro l;
    l.cdProduto = m_cdProduto;
    // Blank or non-numeric text becomes -1, the mark for no manufacturer, so that 0 isn't mistaken
    // for a code the user saw.
    l.cdFabricante = ok ? fabricante : -1;
    l.nrLote = EdtLote->text().trimmed();
    l.dsLote = EdtDescricao->text();
    l.validade = dtValidade->date();
    l.dtFabricacao = dtFabricacao->date();
    l.quantidade = numeroDoCampo(EdtQtd);
    return l;
}

// Dates and quantity are set after the base has cleared the page, so a new batch starts from today
// at the station and from zero.
void TFrmcdLote::LimpaCampos()
{
    TFrmMdCadastro::LimpaCampos();
    dtValidade->setDate(hojeEstacao());
    dtFabricacao->setDate(hojeEstacao());
    EdtQtd->setText(QStringLiteral("0"));
}

// The store option has to be "S" in both cases. A new batch also needs origin "P": opened from a
// goods receipt, its quantity stays locked at the 0 set by BtnMdNovoClick. An existing batch can
// have its quantity changed from either origin. Outside Novo and Alterar the answer is no.
bool TFrmcdLote::quantidadeEditavel() const
{
    const bool opcao = EstadoLogin().qtdLoteCadastro == QLatin1String("S");
    if (Status == Novo)
        return opcao && m_origem == QLatin1String("P");
    return Status == Alterar && opcao;
}

void TFrmcdLote::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    // The number identifies the batch in the existence check and the delete, so it can be typed
    // only while the batch is new.
    EdtLote->setEnabled(habilita && Status == Novo);
    const bool qtd = habilita && quantidadeEditavel();
    EdtQtd->setEnabled(qtd);
    EdtQtd->setReadOnly(!qtd);
    // The quantity typed in the registry stands out.
    EdtQtd->setStyleSheet(qtd ? QStringLiteral("color: palette(highlighted-text); background: palette(highlight);") : QString());
    if (habilita)
        EdtLote->setFocus();
}

// The base may leave Status unchanged, and then nothing here is touched. Otherwise the fields are
// enabled with Status already at Novo, which the batch number and the quantity both depend on, and
// the product's own manufacturer replaces that of the row last shown.
void TFrmcdLote::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    if (Status != Novo)
        return;
    HabilitaCampos(true);
    camposDoProduto(true);
    EdtQtd->setText(QStringLiteral("0"));
    EdtLote->setFocus();
}

// Needs both a current row and a batch number on the page. HabilitaCampos puts the focus on the
// batch number, which is disabled during a change, so the focus is moved to the description
// afterwards.
void TFrmcdLote::BtnMdAlterarClick()
{
    if (!temRegistroAtual() || EdtLote->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um lote na lista"));
        return;
    }
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    HabilitaCampos(true);
    EdtDescricao->setFocus();
}

void TFrmcdLote::BtnMdExcluirClick()
{
    if (!temRegistroAtual() || valorAtual(QStringLiteral("Lote")).toString().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um lote na lista"));
        return;
    }
    // Kept before the base call because the list may be read again there. Deleting the last of
    // five rows (index 4) leaves four, and min(4, 3) selects index 3; deleting index 1 selects
    // index 1 again, now the following batch.
    const int linha = linhaAtual();
    TFrmMdCadastro::BtnMdExcluirClick();
    // The list moves on to the next batch (the one now at the deleted one's place).
    if (ADOQryConsulta->rowCount() > 0) {
        DBGrid1->setCurrentIndex(ADOQryConsulta->index(std::min(linha, ADOQryConsulta->rowCount() - 1), 0));
        CarregaRegistro();
    }
    rotulosDoProduto();
}

void TFrmcdLote::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    HabilitaCampos(false);
}

// Asks for the permission of the opener's own tag first, then for confirmation, and only then
// deletes. False means the batch is still there; true is also returned when another station had
// already deleted it, since the row has to leave the list either way.
bool TFrmcdLote::Exclui()
{
    const QString lote = valorAtual(QStringLiteral("Lote")).toString();
    if (VerificaPermissao(CadastroLote::tagExclusao(m_origem), QStringLiteral("E")) != QLatin1String("S"))
        return false;
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão do lote ") + lote + QStringLiteral(" ?")))
        return false;
    bool excluido = false;
    try {
        excluido = CadastroLote::exclui(m_cdProduto, lote);
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    }
    if (!excluido) {
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este lote!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Lote excluido com sucesso!"));
    return true;
}

// An empty QVariant means nothing was saved. A repeated number or an empty quantity leaves the
// edit open for correction, whereas a refused write cancels it. The existence check is made again
// here because the one on leaving the field only warns and doesn't stop the user from going on.
QVariant TFrmcdLote::Salva()
{
    const QString lote = EdtLote->text().trimmed();
    if (Status == Novo && CadastroLote::existe(m_cdProduto, lote)) {
        zv::mensagens().informa(QStringLiteral("O lote ja existe!"));
        EdtLote->setFocus();
        return {};
    }
    // Comes before loteDaTela so that the quantity is read after being rewritten with the quantity
    // decimals, and what is saved is what the field shows.
    if (!EdtQtdExit())
        return {};
    const TLoteCadastro l = loteDaTela();
    // A new batch is written whole. A change also passes the listed and the displayed snapshots,
    // which CarregaCampos must have filled for this same batch.
    const bool salvo = Status == Novo ? CadastroLote::salva(l, zv::casas::quantidade())
                                      : CadastroLote::altera(m_lido, m_mostrado, l, zv::casas::quantidade());
    if (!salvo) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível salvar o lote!"));
        BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Lote salvo com sucesso!"));
    return lote;
}

// Does nothing during an edit, so that a new listing can't replace the row being edited.
void TFrmcdLote::TBSheetMdCadastroConsultaEnter()
{
    if (editando())
        return;
    ConsultarLotes();
    TrataBotoesPadrao(this, Padrao);
}

// Reloads the current row on each visit outside an edit; within one, reloading would overwrite
// what was typed.
void TFrmcdLote::TBSheetMdCadastroDadosEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroDadosEnter();
    if (editando())
        return;
    if (temRegistroAtual())
        CarregaRegistro();
    HabilitaCampos(false);
}

void TFrmcdLote::DBGrid1DblClick()
{
    if (!temRegistroAtual())
        return;
    CarregaRegistro();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    HabilitaCampos(false);
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
}

// The existence check applies to a new batch only: one being changed exists by definition and
// would be refused each time. An empty number passes here without a message.
bool TFrmcdLote::EdtLoteExit()
{
    EdtLote->setText(EdtLote->text().trimmed());
    if (Status == Novo && !EdtLote->text().isEmpty() && CadastroLote::existe(m_cdProduto, EdtLote->text())) {
        zv::mensagens().informa(QStringLiteral("O lote ja existe!"));
        EdtLote->setFocus();
        return false;
    }
    return true;
}

// Only blank text is refused; a typed 0 is a valid quantity and is rewritten like any other.
bool TFrmcdLote::EdtQtdExit()
{
    if (EdtQtd->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe a Quantidade do Lote"));
        EdtQtd->setFocus();
        return false;
    }
    mostraNumero(EdtQtd, numeroDoCampo(EdtQtd));
    return true;
}

// Runs the leaving checks only during an edit, and the quantity's only when it can be typed. The
// event goes on to the base in each case, so the field still loses focus normally. The checks run
// inside zv::protege because Qt doesn't support exceptions thrown out of an event handler.
bool TFrmcdLote::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && editando()) {
        if (alvo == EdtLote)
            zv::protege(this, [this] { EdtLoteExit(); });
        else if (alvo == EdtQtd && !EdtQtd->isReadOnly())
            zv::protege(this, [this] { EdtQtdExit(); });
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

#include "moc_CdLote.cpp"
