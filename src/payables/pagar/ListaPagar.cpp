// The list page of the payables screen: its controls, query, total and grid layout.
#include "payables/pagar/CdPagar.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"
#include "payables/pagar/ConsultaPagar.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace zv::pagar;

namespace {

const QString kSecaoGradePagar = QStringLiteral("FrmPagar.DbgConsulta");
// Set while the layout is being restored, so the resizes it makes are not written back.
const char* const kRestaurandoGrade = "zvRestaurandoGrade";
const QString kTodosPagar = QStringLiteral("(Todos)");

} // namespace

namespace {

// The list's choices as the page shows them.
FiltroPagar filtroLista(const TFrmPagar& t)
{
    FiltroPagar f;
    f.cartao = t.CkbCartao && t.CkbCartao->isChecked();
    f.credito = t.ChkbCredito->isChecked();
    if (t.CbxCusto->currentText() != kTodosPagar && !t.EdtCdCusto->text().trimmed().isEmpty())
        f.cdCusto = t.EdtCdCusto->text().trimmed().toInt();
    f.situacao = t.RadioGroup1->ItemIndex();
    f.ordem = t.CbxOrdem->currentIndex();
    f.todosCredores = t.CbxPesquisa->currentText() == kTodosPagar;
    f.codigo = t.EdtCdCodigo->text();
    f.pesquisa = t.EdtPesquisa->text();
    f.inicial = t.DtPesquisa1->date();
    f.final = t.DtPesquisa2->date();
    if (t.Clickou)
        f.campoOrdem = t.vCampoOrdem;
    return f;
}

// The code of the creditor chosen in the list's creditor combo into EdtCdCodigo; false (and the
// code cleared) when none is chosen, "(Todos)" is, or the code is not a listed creditor.
bool copiaCodigoCredor(TFrmPagar& t)
{
    const QString texto = t.CbxPesquisa->currentText();
    if (t.CbxPesquisa->currentIndex() < 0 || texto.trimmed().isEmpty() || texto == kTodosPagar) {
        t.EdtCdCodigo->clear();
        return false;
    }
    const zv::receber::ItemPessoa* p = t.credorPorCodigo(PegaCampo(texto, QStringLiteral("|"), 2).trimmed().toInt());
    if (!p) {
        t.EdtCdCodigo->clear();
        t.EdtTotal->setText(QStringLiteral("0,00"));
        return false;
    }
    t.EdtCdCodigo->setText(QString::number(p->codigo));
    return true;
}

} // namespace

void TFrmPagar::montaListaPagar()
{
    m_lista = new ModeloListaPagar(this);
    DbgConsulta->setModel(m_lista);
    DbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgConsulta->horizontalHeader()->setSectionsMovable(true);
    DbgConsulta->verticalHeader()->hide();
    DbgConsulta->verticalHeader()->setDefaultSectionSize(DbgConsulta->fontMetrics().height() + 6);
    DbgConsulta->setContextMenuPolicy(Qt::ActionsContextMenu);
    DbgConsulta->addAction(Help1);

    CbxOrdem->clear();
    CbxOrdem->addItems({QStringLiteral("(Todos)"), QStringLiteral("Nome"), QStringLiteral("Código"),
                        QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Vencimento"),
                        QStringLiteral("Emissão"), QStringLiteral("Observação"), QStringLiteral("Num Boleto"),
                        QStringLiteral("Pagamento")});
    CbxOrdem->setCurrentIndex(opNome);
    Label3->setText(QStringLiteral("Filtrar por:"));
    Label27->setText(QStringLiteral("Vencimentos"));
    RadioGroup1->defineItens({QStringLiteral("Todas"), QStringLiteral("A Pagar"), QStringLiteral("Pag. Parcial"),
                              QStringLiteral("Pagas")});
    RadioGroup1->setItemIndex(spAPagar);
    DtPesquisa1->show();
    DtPesquisa2->show();
    EdtTotal->setToolTip(QStringLiteral("Total R$"));
    CkbCartao = new QCheckBox(QStringLiteral("&Listar somente cartão de crédito"), TbsLista);
    CkbCartao->setObjectName(QStringLiteral("CkbCartao"));
    CkbCartao->setToolTip(QStringLiteral("Filtra somente  as vendas feitas em cartão de crédito"));
    CkbCartao->setEnabled(false);
    ChkbCredito = new QCheckBox(QStringLiteral("Somente crédito dos fornecedores"), TbsLista);
    ChkbCredito->setObjectName(QStringLiteral("ChkbCredito"));
    m_filtrosLista->addWidget(CkbCartao, 2, 0, 1, 2);
    m_filtrosLista->addWidget(ChkbCredito, 2, 2, 1, 2);

    auto atualiza = [this] {
        if (m_carregando)
            return;
        listaPagar();
        CalculaTotal();
    };
    // CbxPesquisaChange: the creditor chosen in the list.
    connect(CbxPesquisa, &QComboBox::activated, this, zv::guardado(this, [this] {
                if (CbxPesquisa->currentText() == kTodosPagar) {
                    // Every creditor: the mode becomes "(Todos)" without running its change.
                    CbxOrdem->setCurrentIndex(opTodos);
                    listaPagar();
                    const QSignalBlocker b(EdtCdCodigo);
                    EdtCdCodigo->clear();
                    return;
                }
                const QString anterior = EdtCdCodigo->text();
                // A new code runs the list through the code edit's change.
                if (copiaCodigoCredor(*this) && EdtCdCodigo->text() == anterior) {
                    listaPagar();
                    CalculaTotal();
                }
            }));
    // A name typed over the creditor (or card) chosen takes him and his documents away until an
    // entry of the list is chosen again (leaving the box with a whole entry, or the list).
    desfazEscolhaAoDigitar(CbxPesquisa, [this] {
        if (CbxOrdem->currentIndex() != opNome)
            return;
        EdtCdCodigo->clear();
        esvaziaListaPagar();
    });
    connect(EdtCdCodigo, &QLineEdit::textChanged, this, zv::guardado(this, [this, atualiza](const QString& t) {
                if (!t.trimmed().isEmpty())
                    atualiza();
            }));
    connect(EdtPesquisa, &QLineEdit::textChanged, this, zv::guardado(this, atualiza));
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, atualiza));
    connect(DtPesquisa1, &QDateEdit::dateChanged, this, zv::guardado(this, atualiza));
    connect(DtPesquisa2, &QDateEdit::dateChanged, this, zv::guardado(this, atualiza));
    connect(ChBxTotal, &QCheckBox::clicked, this, zv::guardado(this, atualiza));
    connect(ChkbCredito, &QCheckBox::clicked, this, zv::guardado(this, atualiza));
    // CkbCartaoClick: the card listing lists and offers card administrators only.
    connect(CkbCartao, &QCheckBox::clicked, this, zv::guardado(this, [this] {
                const bool cartao = CkbCartao->isChecked();
                CbxOrdem->setItemText(opNome, cartao ? QStringLiteral("Cartão") : QStringLiteral("Nome"));
                CbxOrdem->setCurrentIndex(opNome);
                MontaSqlCredores(false);
                CbxPesquisa->clear();
                CbxPesquisa->addItems(itensCredores());
                CbxPesquisa->addItem(kTodosPagar);
                CbxPesquisa->setCurrentIndex(cartao ? -1 : 0);
                if (cartao)
                    CbxPesquisa->setEditText(QString());
                CbxOrdemChange();
            }));
    // DbgConsultaTitleClick: the list ordered by the clicked column, a grid column only.
    connect(DbgConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, zv::guardado(this, [this](int secao) {
                if (!listaAberta())
                    return;
                const QString campo = m_lista->campoColuna(secao);
                if (!campoOrdenavelPagar(campo)) {
                    Clickou = false;
                    zv::mensagens().informa(mensagemCampoNaoOrdenavel());
                    return;
                }
                Clickou = true;
                vCampoOrdem = campo;
                listaPagar();
            }));
    connect(DbgConsulta, &QTableView::doubleClicked, this, zv::guardado(this, [this](const QModelIndex& i) {
                if (i.isValid())
                    PgControl->setCurrentWidget(TbsDados);
            }));
    connect(DbgConsulta->horizontalHeader(), &QHeaderView::sectionMoved, this, zv::guardado(this, [this] { SalvaColunasGrade(); }));
    connect(DbgConsulta->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!property(kRestaurandoGrade).toBool())
            zv::protege(this, [this] { SalvaColunasGrade(); });
    });
}


void TFrmPagar::esvaziaListaPagar()
{
    m_lista->clear();
    LblListados->setText(QStringLiteral("Listados--> 0"));
    EdtTotal->setText(QStringLiteral("0,00"));
}

void TFrmPagar::listaPagar()
{
    if (!temCriterioPagar(EdtPesquisa->text(), CbxPesquisa->currentText(), EdtCdCodigo->text(), CbxOrdem->currentIndex()))
        return;
    // A creditor's name that is no entry of the list lists nothing (never every creditor's).
    const QString credor = CbxPesquisa->currentText();
    if (CbxOrdem->currentIndex() == opNome && !credor.trimmed().isEmpty() && credor != kTodosPagar
        && EdtCdCodigo->text().trimmed().isEmpty()) {
        esvaziaListaPagar();
        return;
    }
    setProperty(kRestaurandoGrade, true);
    m_lista->carrega(db(), filtroLista(*this));
    LblListados->setText(QStringLiteral("Listados--> %1").arg(m_lista->rowCount()));
    const QStringList grade = colunasGradePagar();
    for (int c = 0; c < m_lista->columnCount(); ++c)
        DbgConsulta->setColumnHidden(c, !grade.contains(m_lista->campoColuna(c)));
    // At least 64 pixels a column, wide enough for its title and dates; the name wider.
    for (int c = 0; c < m_lista->columnCount(); ++c)
        if (!DbgConsulta->isColumnHidden(c)) {
            DbgConsulta->resizeColumnToContents(c);
            DbgConsulta->setColumnWidth(c, qBound(64, DbgConsulta->columnWidth(c), 120));
        }
    DbgConsulta->setColumnWidth(m_lista->colunaCampo(QStringLiteral("Credor")), 220);
    setProperty(kRestaurandoGrade, false);
    CarregaColunasGrade();
    // The total box follows the rows listed: their total while "Mostrar Tota&l" is ticked.
    mostraTotalLista();
}

void TFrmPagar::CalculaTotal()
{
    if (!listaAberta())
        return;
    mostraTotalLista();
    if (m_lista->rowCount() > 0)
        posicionaLista(0);
}

void TFrmPagar::mostraTotalLista()
{
    if (listaAberta())
        EdtTotal->setText(ChBxTotal->isChecked() ? m_lista->total(RadioGroup1->ItemIndex()).formata(2, true)
                                                 : QStringLiteral("0,00"));
}

void TFrmPagar::SalvaColunasGrade()
{
    if (!m_lista || m_lista->columnCount() == 0)
        return;
    GravaColunasIni(DbgConsulta, kSecaoGradePagar, [this](int c) { return m_lista->campoColuna(c); });
}

void TFrmPagar::CarregaColunasGrade()
{
    if (!m_lista || m_lista->columnCount() == 0)
        return;
    setProperty(kRestaurandoGrade, true);
    CarregaColunasIni(DbgConsulta, kSecaoGradePagar, [this](int c) { return m_lista->campoColuna(c); });
    setProperty(kRestaurandoGrade, false);
}

bool TFrmPagar::listaAberta() const
{
    return m_lista && m_lista->columnCount() > 0;
}

int TFrmPagar::linhasLista() const
{
    return m_lista ? m_lista->rowCount() : 0;
}

int TFrmPagar::linhaAtualLista() const
{
    if (!listaAberta() || m_lista->rowCount() == 0)
        return -1;
    // A list just run stands on its first row.
    const QModelIndex i = DbgConsulta->currentIndex();
    return i.isValid() ? i.row() : 0;
}

void TFrmPagar::posicionaLista(int linha)
{
    if (!listaAberta() || linha < 0 || linha >= m_lista->rowCount())
        return;
    DbgConsulta->selectRow(linha);
    DbgConsulta->setCurrentIndex(m_lista->index(linha, 0));
}

QVariant TFrmPagar::campoLista(const QString& campo) const
{
    return listaAberta() ? m_lista->valorCampo(linhaAtualLista(), campo) : QVariant();
}

bool TFrmPagar::localizaLista(const QString& lancamento, int codPessoa, const QString& status)
{
    if (!listaAberta())
        return false;
    const int linha = m_lista->localiza(lancamento, codPessoa, status);
    if (linha < 0)
        return false;
    posicionaLista(linha);
    return true;
}

void TFrmPagar::CbxOrdemChange()
{
    {
        // The base handler fills the inputs of the mode; the list runs once, afterwards.
        const QSignalBlocker b1(EdtCdCodigo), b2(EdtPesquisa);
        TFrmMdContas::CbxOrdemChange();
        EdtPesquisa->clear();
        if (CbxOrdem->currentIndex() == opLancamento) {
            EdtPesquisa->setText(QStringLiteral("%"));
            EdtPesquisa->setFocus();
            EdtPesquisa->setCursorPosition(1);
        }
        if (CbxOrdem->currentIndex() == opPagamento)
            RadioGroup1->setItemIndex(spPagas);
        // "Nome" chooses the first creditor as the user would.
        if (CbxOrdem->currentIndex() == opNome)
            copiaCodigoCredor(*this);
    }
    listaPagar();
    CalculaTotal();
}

void TFrmPagar::CbxCustoChange()
{
    TFrmMdContas::CbxCustoChange();
    listaPagar();
    CalculaTotal();
}
