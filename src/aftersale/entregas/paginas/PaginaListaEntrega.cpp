// The page "Consulta em &Lista" of the delivery screen.
#include "aftersale/entregas/paginas/PaginaListaEntrega.h"
#include "aftersale/entregas/paginas/TelaEntrega.h"

#include "aftersale/entregas/RelItensEntregues.h"
#include "domain/prevenda/DAOLocalEntrega.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::posvenda {

namespace {
// Both the text of the last entry of cbxEntrega and the value localEscolhido() compares with, so
// the two must stay the same string.
const QString Todos = QStringLiteral("<< Todos >>");
} // namespace

// Builds the page from top to bottom and sets the starting filters. The signals are connected
// later, in liga(), so the defaults set here run no query through those handlers.
void PaginaListaEntrega::monta()
{
    auto* ll = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    auto* localizar = new QGroupBox(QStringLiteral("Localizar por:"), this);
    localizar->setObjectName(QStringLiteral("RadioGroup1"));
    auto* lr = new QHBoxLayout(localizar);
    tela.RbPedido = new QRadioButton(QStringLiteral("N° Pedido"), localizar);
    tela.RbPedido->setObjectName(QStringLiteral("RbPedido"));
    tela.RbNota = new QRadioButton(QStringLiteral("N° NF-e ou NFC-e"), localizar);
    tela.RbNota->setObjectName(QStringLiteral("RbNota"));
    // With the invoice button checked, filtro() starts with pedidos false, since that flag is read
    // from RbPedido alone.
    tela.RbNota->setChecked(true);
    lr->addWidget(tela.RbPedido);
    lr->addWidget(tela.RbNota);
    filtros->addWidget(localizar);
    filtros->addWidget(new QLabel(QStringLiteral("Lançamento"), this));
    tela.EdtLancto = new QLineEdit(this);
    tela.EdtLancto->setObjectName(QStringLiteral("EdtLancto"));
    tela.EdtLancto->setMaxLength(10);
    AplicaFiltro(tela.EdtLancto, Filtro::SoDigito);
    filtros->addWidget(tela.EdtLancto);
    tela.DTInicial = CampoDataTela(this, "DTInicial");
    tela.DTFinal = CampoDataTela(this, "DTFinal");
    // Read once from the station's clock, so that both ends of the period start on the same day.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    tela.DTInicial->setDate(hoje);
    tela.DTFinal->setDate(hoje);
    filtros->addWidget(tela.DTInicial);
    filtros->addWidget(new QLabel(QStringLiteral("a"), this));
    filtros->addWidget(tela.DTFinal);
    filtros->addStretch(1);
    ll->addLayout(filtros);

    auto* filtros2 = new QHBoxLayout;
    filtros2->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    tela.CbxCliente = lista(this, "CbxCliente");
    // The blank first entry becomes the current one, so the page opens with no customer chosen.
    tela.CbxCliente->addItem(QString());
    tela.CbxCliente->addItems(TDAOEntrega::clientes(TTelaMdi::db()));
    filtros2->addWidget(tela.CbxCliente, 2);
    filtros2->addWidget(new QLabel(QStringLiteral("Produto"), this));
    tela.edtcdProduto = new QLineEdit(this);
    tela.edtcdProduto->setObjectName(QStringLiteral("edtcdProduto"));
    tela.edtcdProduto->setMaximumWidth(90);
    AplicaFiltro(tela.edtcdProduto, Filtro::SoDigito);
    filtros2->addWidget(tela.edtcdProduto);
    tela.LblNomeProduto = new QLabel(this);
    tela.LblNomeProduto->setObjectName(QStringLiteral("LblNomeProduto"));
    filtros2->addWidget(tela.LblNomeProduto);
    filtros2->addWidget(new QLabel(QStringLiteral("Local de entrega"), this));
    tela.cbxEntrega = lista(this, "cbxEntrega");
    // Each entry carries its id in the text, as "description | id | S or N". localEscolhido()
    // takes the second piece back out, so the order and the "|" separator have to match there.
    for (const TLocalEntrega& l : TDAOLocalEntrega::lista(TTelaMdi::db()))
        tela.cbxEntrega->addItem(l.descricao + QStringLiteral(" | ") + QString::number(l.id) + QStringLiteral(" | ") +
                            (l.ativo ? QStringLiteral("S") : QStringLiteral("N")));
    tela.cbxEntrega->addItem(Todos);
    // The "all places" entry was added last, so its index is count minus one: with 4 places there
    // are 5 entries and index 4 is chosen. It is present even when no place is registered.
    tela.cbxEntrega->setCurrentIndex(tela.cbxEntrega->count() - 1);
    filtros2->addWidget(tela.cbxEntrega, 1);
    tela.chkLocalEntrega = new QCheckBox(QStringLiteral("Somente desse local de entrega"), this);
    tela.chkLocalEntrega->setObjectName(QStringLiteral("chkLocalEntrega"));
    filtros2->addWidget(tela.chkLocalEntrega);
    auto* estado = new QGroupBox(this);
    estado->setObjectName(QStringLiteral("RGLancamentos"));
    auto* le = new QHBoxLayout(estado);
    tela.RbFaltando = new QRadioButton(QStringLiteral("Faltando entregar"), estado);
    tela.RbFaltando->setObjectName(QStringLiteral("RbFaltando"));
    tela.RbFaltando->setChecked(true);
    tela.RbEntregues = new QRadioButton(QStringLiteral("Totalmente entregues"), estado);
    tela.RbEntregues->setObjectName(QStringLiteral("RbEntregues"));
    tela.RbTodos = new QRadioButton(QStringLiteral("Todos"), estado);
    tela.RbTodos->setObjectName(QStringLiteral("RbTodos"));
    le->addWidget(tela.RbFaltando);
    le->addWidget(tela.RbEntregues);
    le->addWidget(tela.RbTodos);
    filtros2->addWidget(estado);
    ll->addLayout(filtros2);
    // AtualizaLista() fills these columns by number, 0 to 6, so a title moved or inserted here
    // needs the same change there.
    tela.GrdLancamentos = grade(this, "GrdLancamentos", {QStringLiteral("Lançamento"), QStringLiteral("Cliente"),
                                                     QStringLiteral("Emissão"), QStringLiteral("Entregue"), QStringLiteral("Valor"),
                                                     QStringLiteral("Vendedor"), QStringLiteral("NF Emitida")});
    ll->addWidget(tela.GrdLancamentos, 2);
    tela.lblListados = new QLabel(QStringLiteral("Listados -> 0"), this);
    tela.lblListados->setObjectName(QStringLiteral("lblListados"));
    ll->addWidget(tela.lblListados);
    auto* navegacao = new QHBoxLayout;
    // Buttons join the row in the order of the calls. The lambda holds navegacao by reference, so
    // it can be used only while monta() runs.
    const auto botaoLista = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        navegacao->addWidget(b);
        return b;
    };
    tela.BtnPrimeiro = botaoLista("BtnPrimeiro", QStringLiteral("|<"));
    tela.BtnAnterior = botaoLista("BtnAnterior", QStringLiteral("<"));
    tela.BtnProximo = botaoLista("BtnProximo", QStringLiteral(">"));
    tela.BtnUltimo = botaoLista("BtnUltimo", QStringLiteral(">|"));
    tela.BtnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
    tela.BtnAnterior->setToolTip(QStringLiteral("Anterior"));
    tela.BtnProximo->setToolTip(QStringLiteral("Próximo"));
    tela.BtnUltimo->setToolTip(QStringLiteral("Último"));
    navegacao->addStretch(1);
    tela.BitBtn1 = botaoLista("BitBtn1", QStringLiteral("Imprimir"));
    ll->addLayout(navegacao);
    auto* itensENotas = new QHBoxLayout;
    tela.GrdItens = grade(this, "GrdItens", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Vendido"),
                                         QStringLiteral("Entregue"), QStringLiteral("Falta"), QStringLiteral("Código Barras"),
                                         QStringLiteral("Referência"), QStringLiteral("Local Entrega")});
    // The current item: sky-blue background and bold text.
    tela.GrdItens->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(166, 202, 240); font-weight: bold; }"));
    itensENotas->addWidget(tela.GrdItens, 3);
    auto* notas = new QGroupBox(QStringLiteral("Observações da pré-venda"), this);
    auto* ln = new QVBoxLayout(notas);
    tela.MemoObs = new QPlainTextEdit(notas);
    tela.MemoObs->setObjectName(QStringLiteral("MemoObs"));
    tela.MemoObs->setReadOnly(true);
    ln->addWidget(tela.MemoObs);
    itensENotas->addWidget(notas, 1);
    ll->addLayout(itensENotas, 1);
}

// Connects the filters to AtualizaLista() and the grid and buttons to the row methods. Most
// handlers go through zv::guardado with the screen as its first argument.
void PaginaListaEntrega::liga()
{
    // The number waits for Enter, so the launches are not queried again at each digit typed.
    connect(tela.EdtLancto, &QLineEdit::returnPressed, this, zv::guardado(&tela, [this] { AtualizaLista(); }));
    connect(tela.DTInicial, &QDateEdit::dateChanged, this, zv::guardado(&tela, [this] { AtualizaLista(); }));
    connect(tela.DTFinal, &QDateEdit::dateChanged, this, zv::guardado(&tela, [this] { AtualizaLista(); }));
    // One connection serves both kinds: RbPedido and RbNota exclude each other, so choosing either
    // one toggles RbPedido. Connecting RbNota too would run the query twice.
    connect(tela.RbPedido, &QRadioButton::toggled, this, zv::guardado(&tela, [this] { AtualizaLista(); }));
    connect(tela.CbxCliente, &QComboBox::currentIndexChanged, this, zv::guardado(&tela, [this] { AtualizaLista(); }));
    connect(tela.cbxEntrega, &QComboBox::currentIndexChanged, this, zv::guardado(&tela, [this] { AtualizaLista(); }));
    connect(tela.chkLocalEntrega, &QCheckBox::toggled, this, zv::guardado(&tela, [this] {
                // The box only qualifies a chosen place; with "all places" selected,
                // localEscolhido() gives 0 and the list is left as it is.
                if (localEscolhido() > 0)
                    AtualizaLista();
            }));
    connect(tela.GrdLancamentos, &QTableWidget::currentCellChanged, this,
            zv::guardado(&tela, [this](int linha, int, int anterior, int) {
                // The signal also comes when only the column changes; comparing the rows avoids
                // loading the same launch again.
                if (linha != anterior)
                    CarregaItens(linha);
            }));
    connect(tela.BtnPrimeiro, &QPushButton::clicked, this, zv::guardado(&tela, [this] { navega(0); }));
    connect(tela.BtnAnterior, &QPushButton::clicked, this,
            zv::guardado(&tela, [this] { navega(std::max(0, tela.GrdLancamentos->currentRow() - 1)); }));
    connect(tela.BtnProximo, &QPushButton::clicked, this, zv::guardado(&tela, [this] {
                // Stops at the last row: with 5 rows and row 4 current, min(4, 5) gives 4. In an
                // empty grid the result is -1, which navega() ignores.
                navega(std::min(tela.GrdLancamentos->rowCount() - 1, tela.GrdLancamentos->currentRow() + 1));
            }));
    connect(tela.BtnUltimo, &QPushButton::clicked, this, zv::guardado(&tela, [this] { navega(tela.GrdLancamentos->rowCount() - 1); }));
    connect(tela.BitBtn1, &QPushButton::clicked, this, zv::guardado(&tela, [this] { BitBtn1Click(); }));
    connect(tela.edtcdProduto, &QLineEdit::editingFinished, this, zv::guardado(&tela, [this] {
                // The typed product's name beside the field (active products only are listed).
                const int i = tela.edtcdProduto->text().isEmpty() ? -1 : tela.cbxDescricao->findData(tela.edtcdProduto->text().toInt());
                // An empty box or a code missing from cbxDescricao gives index -1 and clears the
                // name, so no earlier product's name stays beside the new code.
                tela.LblNomeProduto->setText(i < 0 ? QString() : tela.cbxDescricao->itemText(i));
                AtualizaLista();
            }));
    for (QRadioButton* rb : {tela.RbFaltando, tela.RbEntregues, tela.RbTodos})
        connect(rb, &QRadioButton::toggled, this, zv::guardado(&tela, [this](bool marcado) {
                    // A change of choice toggles two buttons, one off and one on; reacting only to
                    // the one turned on runs the query once.
                    if (marcado)
                        AtualizaLista();
                }));
    connect(tela.GrdLancamentos, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(&tela, [this](int linha, int) { escolheLancamento(linha); }));
}

// Takes a snapshot of the controls on every call; nothing is cached, so the list query and the
// report's customer code follow what the screen shows now.
TFiltroEntrega PaginaListaEntrega::filtro() const
{
    TFiltroEntrega f;
    f.pedidos = tela.RbPedido->isChecked();
    f.de = tela.DTInicial->date();
    f.ate = tela.DTFinal->date();
    f.numero = tela.EdtLancto->text();
    // The code is the second "|" piece of the entry's text; toInt() turns a piece that is not a
    // number into 0.
    f.cdPessoa = PegaCampo(tela.CbxCliente->currentText(), QStringLiteral("|"), 2).trimmed().toInt();
    f.cdProduto = produtoDigitado();
    f.idLocal = localEscolhido();
    // Faltando is the fallback and also the button checked at the start.
    f.estado = tela.RbEntregues->isChecked() ? TFiltroEntrega::TotalmenteEntregues
               : tela.RbTodos->isChecked()   ? TFiltroEntrega::Todos
                                        : TFiltroEntrega::FaltandoEntregar;
    return f;
}

// The typed product code: 0 (no filter) only when the box is empty; a code no product can have
// (0, or past the largest code) filters by -1, so the list finds nothing rather than every launch.
int PaginaListaEntrega::produtoDigitado() const
{
    const QString texto = tela.edtcdProduto->text().trimmed();
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    // For example, "15" gives 15, while "0" and "99999999999" both give -1: the first is not
    // positive and the second does not fit an int, which leaves ok false.
    const int codigo = texto.toInt(&ok);
    return ok && codigo > 0 ? codigo : -1;
}

// Answers the id of the chosen place, or 0 for "all places"; callers test for a value above 0. For
// example, "Loja | 3 | S" gives 3.
int PaginaListaEntrega::localEscolhido() const
{
    if (tela.cbxEntrega->currentText() == Todos)
        return 0;
    return PegaCampo(tela.cbxEntrega->currentText(), QStringLiteral("|"), 2).trimmed().toInt();
}

// Queries the launches with the current filter, rewrites the grid and makes the first row current.
// Row i of the grid always stands for item i of m_lancamentos, which navega() and CarregaItens()
// rely on.
void PaginaListaEntrega::AtualizaLista()
{
    // The new list must be in place before the grid is resized: removing the current row can move
    // the current cell and fire currentCellChanged, and CarregaItens() then reads m_lancamentos by
    // the new row.
    m_lancamentos = TDAOEntrega::lancamentos(TTelaMdi::db(), filtro());
    tela.GrdLancamentos->setRowCount(int(m_lancamentos.size()));
    for (int i = 0; i < m_lancamentos.size(); ++i) {
        const auto& l = m_lancamentos.at(i);
        // The table owns its items, and setItem() deletes the one it replaces, so a refresh needs
        // no clean-up of the old cells.
        tela.GrdLancamentos->setItem(i, 0, new QTableWidgetItem(l.chave.dsLancamento));
        tela.GrdLancamentos->setItem(i, 1, new QTableWidgetItem(l.cliente));
        tela.GrdLancamentos->setItem(i, 2, new QTableWidgetItem(l.emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        tela.GrdLancamentos->setItem(i, 3, new QTableWidgetItem(l.entregue ? QStringLiteral("S") : QStringLiteral("N")));
        auto* valor = new QTableWidgetItem(l.valor.formata(2));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tela.GrdLancamentos->setItem(i, 4, valor);
        tela.GrdLancamentos->setItem(i, 5, new QTableWidgetItem(l.vendedor));
        tela.GrdLancamentos->setItem(i, 6, new QTableWidgetItem(l.nfVinculada));
    }
    tela.lblListados->setText(QStringLiteral("Listados -> %1").arg(m_lancamentos.size()));
    if (m_lancamentos.isEmpty()) {
        // Nothing listed: no current launch, its items and grid emptied.
        tela.m_atual = {};
        tela.limpaLancamento();
    } else {
        // Selecting row 0 also loads its launch, so the rest of the screen does not stay on a
        // launch from the previous list.
        navega(0);
    }
}

// Makes a row current and loads its launch. A row outside the list is ignored, which covers the -1
// that the next and last buttons send for an empty grid.
void PaginaListaEntrega::navega(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    {
        // Without the blocker, setCurrentCell() would fire currentCellChanged and load the launch
        // a second time. The signal could not be relied on alone either: it does not come when the
        // row is already current, as after a refresh that leaves row 0 selected.
        const QSignalBlocker bloqueio(tela.GrdLancamentos);
        tela.GrdLancamentos->setCurrentCell(linha, 0);
    }
    CarregaItens(linha);
}

// Reached from the grid's signal as well as from navega(), so it checks the row itself; the signal
// gives -1 when the grid loses its current cell.
void PaginaListaEntrega::CarregaItens(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    // The current launch is set first because carregaLancamento() takes no argument and has to
    // find it in the screen.
    tela.m_atual = m_lancamentos.at(linha);
    tela.carregaLancamento();
}

// Double click on a launch: loads it, turns to the second tab and puts the cursor in the code
// field, so a product can be typed at once.
void PaginaListaEntrega::escolheLancamento(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    navega(linha);
    tela.PageControl1->setCurrentIndex(1);
    tela.EdtCodigo->setFocus();
}

// Sends the list's filters to the delivered-items report. They are read from the controls again,
// not from the rows shown, so a number typed without Enter counts here even though the grid does
// not reflect it yet.
void PaginaListaEntrega::BitBtn1Click()
{
    if (VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    TFiltroItensEntregues f;
    f.origem = TFiltroItensEntregues::Origem::Lista;
    f.de = tela.DTInicial->date();
    f.ate = tela.DTFinal->date();
    f.pedidos = tela.RbPedido->isChecked();
    f.lancamento = tela.EdtLancto->text().trimmed();
    // Goes through filtro() so that the customer's code is cut out of the entry text in one place
    // only.
    f.cliente = filtro().cdPessoa;
    // Keeps the same meaning as in the list: 0 when no product is typed, -1 for a code no product
    // can have.
    f.produto = produtoDigitado();
    f.local = localEscolhido();
    f.somenteDoLocal = tela.chkLocalEntrega->isChecked();
    f.situacao = tela.RbEntregues->isChecked() ? TFiltroItensEntregues::Situacao::Entregues
                 : tela.RbTodos->isChecked()   ? TFiltroItensEntregues::Situacao::Todos
                                          : TFiltroItensEntregues::Situacao::Faltando;
    // Asked only for launches still missing something, where delivered and pending items can
    // appear together; in the other two cases ocultaEntregues keeps its initial value.
    if (f.situacao == TFiltroItensEntregues::Situacao::Faltando)
        f.ocultaEntregues = zv::mensagens().pergunta(QStringLiteral("Deseja ocultar os itens já entregues?"));
    // Disabled while the report runs, so a second click cannot start another one; this comes after
    // the question, so answering it is not part of the disabled time.
    tela.BitBtn1->setEnabled(false);
    // The destructor enables the button again on every way out of the method, including an
    // exception from the report; a plain call at the end would be skipped then.
    const struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{tela.BitBtn1};
    imprimeItensEntregues(&tela, TTelaMdi::db(), f);
}

} // namespace zv::posvenda
