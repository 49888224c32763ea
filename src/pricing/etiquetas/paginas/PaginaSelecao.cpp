/*
 * Builds the selection page of the label screen and fills its list from an option, a typed code, a
 * date range or a shelf name. monta() creates the controls as members of the shared screen and
 * wires them. RgOpcoesClick() empties the selection and reloads either the list or the combo, and
 * ComboBox1Enter() takes a combo choice on into the list. Each entry carries its code and label
 * quantity as item data, which marcados() reads back for the text generation. Changing an entry
 * calls EntradaMarcada(), so code that fills the list blocks its signals and that method guards
 * itself with m_marcando.
 */
#include "pricing/etiquetas/paginas/PaginaSelecao.h"
#include "frame/forms/ItemNaOrdem.h"
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"
#include "frame/forms/CodigoConsultado.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "pricing/etiquetas/InstalacaoEtiquetas.h"
#include "pricing/etiquetas/RelEtiquetas.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/ProdutosSimilares.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::precos {

namespace et = etiquetas;

namespace {

// Data roles of a list entry: the record's code here, the label quantity in the next one. A third
// role, Qt::UserRole + 2, keeps a product's text without any quantity, so that a new quantity is
// never written onto an old one.
constexpr int PapelCodigo = Qt::UserRole;
constexpr int PapelQuantidade = Qt::UserRole + 1;
const QString TituloQuantidade = QStringLiteral("Quantidade de etiquetas");

} // namespace

// The controls are children of this page, but their pointers live in tela, where the other pages
// and the screen reach them. Signals are connected at the end, so the initial filter and dates set
// here load nothing.
void PaginaSelecao::monta()
{
    auto* l = new QGridLayout(this);
    // The order of these captions matters: opcao() casts the chosen index straight to et::Opcao. A
    // caption moved or inserted needs the same change in the enum.
    tela.RgOpcoes = new TGrupoOpcoes(QStringLiteral("RgOpcoes"), QStringLiteral("Opções"),
                                {QStringLiteral("Todos os Produtos"), QStringLiteral("Escolher Produto"),
                                 QStringLiteral("Escolher Grupo de Produto"), QStringLiteral("Todos os Clientes/Funcionários/Fabricante"),
                                 QStringLiteral("Escolher Cliente / Funcionários"), QStringLiteral("Escolher Fabricante"),
                                 QStringLiteral("Todos os Clientes")},
                                this, Qt::Vertical);
    // filtro() casts this index to et::Filtro, so these captions must also stay in the order of
    // their enum.
    tela.RgFiltrar = new TGrupoOpcoes(QStringLiteral("RgFiltrar"), QStringLiteral("Filtrar"),
                                 {QStringLiteral("&Todos"), QStringLiteral("&Ativos"), QStringLiteral("I&nativos")}, this, Qt::Vertical);
    tela.RgFiltrar->setItemIndex(0);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(tela.RgOpcoes);
    esquerda->addWidget(tela.RgFiltrar);
    tela.ChkPequenas = caixa(this, "ChkPequenas", QStringLiteral("Etiquetas &Pequenas"), true);
    tela.ChkImprimePreco = caixa(this, "ChkImprimePreco", QStringLiteral("Imprimir o Preço dos produtos"), true);
    tela.ChkPrecoPromocao = caixa(this, "ChkPrecoPromocao", QStringLiteral("Preço da promoção"));
    tela.ChkSomentePromocao = caixa(this, "ChkSomentePromocao", QStringLiteral("Somente promoção"));
    tela.ChkFisica = caixa(this, "ChkFisica", QStringLiteral("Pessoa Física"));
    tela.ChkJuridica = caixa(this, "ChkJuridica", QStringLiteral("Pessoa Jurídica"));
    for (QCheckBox* c : {tela.ChkPequenas, tela.ChkImprimePreco, tela.ChkPrecoPromocao, tela.ChkSomentePromocao, tela.ChkFisica, tela.ChkJuridica})
        esquerda->addWidget(c);
    tela.ChkAlterados = caixa(this, "ChkAlterados", QStringLiteral("Produtos alterados entre:"));
    tela.ChkAlterados->setToolTip(QStringLiteral("Escolhe os produtos alterados no período selecionado"));
    tela.DtInicio = CampoDataTela(this, "DtInicio");
    tela.DtFim = CampoDataTela(this, "DtFim");
    tela.LblA = RotuloCampo(this, "LblA", QStringLiteral("à"));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // Both ends start on the same day, so the range is already valid when the user first checks
    // ChkAlterados.
    tela.DtInicio->setDate(hoje);
    tela.DtFim->setDate(hoje);
    auto* datas = new QHBoxLayout;
    datas->addWidget(tela.ChkAlterados);
    datas->addWidget(tela.DtInicio);
    datas->addWidget(tela.LblA);
    datas->addWidget(tela.DtFim);
    esquerda->addLayout(datas);
    esquerda->addStretch();
    l->addLayout(esquerda, 0, 0, 3, 1);

    tela.EdtCodigo = new QLineEdit(this);
    tela.EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    tela.EdtCodigo->setToolTip(QStringLiteral("Pressione * para consultar os produtos"));
    tela.EdtCodigo->setMaximumWidth(140);
    // The screen receives the events of this field and of the combo below. That is why
    // EdtCodigoEnter() and ComboBox1Enter() have no connect() in this method.
    tela.EdtCodigo->installEventFilter(&tela);
    tela.ComboBox1 = new QComboBox(this);
    tela.ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    tela.ComboBox1->setEditable(true);
    tela.ComboBox1->setMinimumWidth(420);
    tela.ComboBox1->installEventFilter(&tela);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(tela.EdtCodigo);
    escolha->addWidget(tela.ComboBox1, 1);
    l->addLayout(escolha, 0, 1);
    tela.ListBox1 = new QListWidget(this);
    tela.ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // A sorted list places each new entry by the comparison of its item class, so a row number
    // doesn't identify a record. Code elsewhere reads the code from the entry's data instead.
    tela.ListBox1->setSortingEnabled(true);
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    tela.ListBox1->setFont(fixa);
    l->addWidget(tela.ListBox1, 1, 1);
    tela.ProgressBar1 = new QProgressBar(this);
    tela.ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    tela.ProgressBar1->hide();
    l->addWidget(tela.ProgressBar1, 2, 1);
    l->setColumnStretch(1, 1);

    // With this policy Qt builds the context menu from the widget's own actions, so adding the
    // action to the list is enough to show it.
    tela.ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    tela.Prateleira1 = new QAction(QStringLiteral("Selecionar todos os itens de uma determinada prateleira..."), tela.ListBox1);
    tela.Prateleira1->setObjectName(QStringLiteral("Prateleira1"));
    tela.ListBox1->addAction(tela.Prateleira1);

    // These start disabled because they apply only in some modes: RgOpcoesClick() enables the
    // check boxes for the options that use them, and ChkAlteradosClick() enables the dates.
    for (QWidget* w : {static_cast<QWidget*>(tela.ChkFisica), static_cast<QWidget*>(tela.ChkJuridica), static_cast<QWidget*>(tela.ChkSomentePromocao),
                       static_cast<QWidget*>(tela.DtInicio), static_cast<QWidget*>(tela.DtFim), static_cast<QWidget*>(tela.LblA)})
        w->setEnabled(false);

    const auto refaz = zv::guardado(&tela, [this] { RgOpcoesClick(); });
    connect(tela.RgOpcoes, &TGrupoOpcoes::clicado, this, refaz);
    connect(tela.RgFiltrar, &TGrupoOpcoes::clicado, this, refaz);
    connect(tela.ChkSomentePromocao, &QCheckBox::clicked, this, refaz);
    // The two person types exclude each other. setChecked() doesn't emit clicked, so clearing the
    // other box here doesn't run its handler and the list is loaded once. The other box's enabled
    // state is set after the reload, because RgOpcoesClick() begins by disabling both.
    connect(tela.ChkFisica, &QCheckBox::clicked, this, zv::guardado(&tela, [this] {
                if (tela.ChkFisica->isChecked())
                    tela.ChkJuridica->setChecked(false);
                RgOpcoesClick();
                tela.ChkJuridica->setEnabled(!tela.ChkFisica->isChecked());
            }));
    connect(tela.ChkJuridica, &QCheckBox::clicked, this, zv::guardado(&tela, [this] {
                if (tela.ChkJuridica->isChecked())
                    tela.ChkFisica->setChecked(false);
                RgOpcoesClick();
                tela.ChkFisica->setEnabled(!tela.ChkJuridica->isChecked());
            }));
    // toggled, unlike clicked, also fires when code changes the box, so the promotion price is
    // cleared however the price is switched off.
    connect(tela.ChkImprimePreco, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            tela.ChkPrecoPromocao->setChecked(false);
    });
    connect(tela.ChkAlterados, &QCheckBox::clicked, this, zv::guardado(&tela, [this] { ChkAlteradosClick(); }));
    connect(tela.DtInicio, &QDateEdit::editingFinished, this, zv::guardado(&tela, [this] { DatasAlteradas(); }));
    connect(tela.DtFim, &QDateEdit::editingFinished, this, zv::guardado(&tela, [this] { DatasAlteradas(); }));
    // activated fires for a choice by the user and not for setCurrentIndex(), so code that moves
    // the combo has to call ComboBox1Escolha() itself when the code field must follow.
    connect(tela.ComboBox1, &QComboBox::activated, this, zv::guardado(&tela, [this](int i) { ComboBox1Escolha(i); }));
    // itemChanged reports a new check state but also new text or data, so the handler's own edits
    // would come back to it without its guard.
    connect(tela.ListBox1, &QListWidget::itemChanged, this, zv::guardado(&tela, [this](QListWidgetItem* i) { EntradaMarcada(i); }));
    connect(tela.Prateleira1, &QAction::triggered, this, zv::guardado(&tela, [this] { SelecionaPrateleira(); }));
}

// ItemIndex() is -1 when no option is chosen, the state set by the shelf search and by the
// changed-products mode. It becomes Opcao::Nenhuma, and any other index is cast as it stands.
et::Opcao PaginaSelecao::opcao() const
{
    const int i = tela.RgOpcoes->ItemIndex();
    return i < 0 ? et::Opcao::Nenhuma : static_cast<et::Opcao>(i);
}

// No choice counts as the first caption: an index of -1 becomes 0, so callers always get a filter
// they can pass to a query.
et::Filtro PaginaSelecao::filtro() const
{
    return static_cast<et::Filtro>(std::max(0, tela.RgFiltrar->ItemIndex()));
}

// Makes an unchecked entry with quantity -1, meaning that none has been entered. The item belongs
// to no list yet: the caller must hand it to ListBox1, which then owns it.
QListWidgetItem* PaginaSelecao::novoItem(const QString& texto, int codigo)
{
    auto* item = new TItemNaOrdem(texto);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(PapelCodigo, codigo);
    item->setData(PapelQuantidade, -1);
    return item;
}

// Can be called repeatedly, as the search keeps the mark-all entry from being added twice. Its
// code is -1, and the rest of the page recognises it by its text, so that text must never change.
void PaginaSelecao::adicionaMarcaTodos()
{
    const QSignalBlocker b(tela.ListBox1);
    if (tela.ListBox1->findItems(et::MarcaTodos, Qt::MatchExactly).isEmpty())
        tela.ListBox1->addItem(novoItem(et::MarcaTodos, -1));
}

// Appends without clearing the list or looking for products already in it. A caller that wants to
// replace the contents clears the list first.
void PaginaSelecao::adicionaProdutos(const QList<et::ProdutoEtiqueta>& lista)
{
    const QSignalBlocker b(tela.ListBox1);
    for (const et::ProdutoEtiqueta& p : lista) {
        QListWidgetItem* item = novoItem(et::entradaProduto(p), p.cdProduto);
        item->setData(Qt::UserRole + 2, et::entradaProduto(p));
        tela.ListBox1->addItem(item);
    }
}

// Empties the controls, the editor of the text page and the cached records together. The caches
// are keyed or listed by codes of the previous option, and the same number could mean another
// record under the new one. The editor isn't created by monta(), so it must exist before this
// runs.
void PaginaSelecao::limpaSelecao()
{
    const QSignalBlocker b(tela.ListBox1);
    tela.ComboBox1->clear();
    tela.ListBox1->clear();
    tela.EdtCodigo->clear();
    tela.Editor->clear();
    m_pessoas.clear();
    m_produtosCombo.clear();
    m_gruposCombo.clear();
}

// Runs on a change of option, filter, promotion box or person type. It reloads from the database
// and keeps nothing, so checked entries and their quantities are lost.
void PaginaSelecao::RgOpcoesClick()
{
    limpaSelecao();
    for (QCheckBox* c : {tela.ChkFisica, tela.ChkSomentePromocao, tela.ChkJuridica})
        c->setEnabled(false);
    // While the option group is disabled, as in the changed-products mode, nothing is loaded and
    // the list gets only its mark-all entry.
    if (tela.RgOpcoes->isEnabled()) {
        const et::Opcao o = opcao();
        // These four options pick one record at a time, so they need the code field and the combo.
        // The others load their records straight into the list.
        const bool escolhe = o == et::Opcao::EscolherProduto || o == et::Opcao::EscolherGrupo || o == et::Opcao::EscolherPessoa ||
                             o == et::Opcao::EscolherFabricante;
        tela.EdtCodigo->setEnabled(escolhe);
        tela.ComboBox1->setEnabled(escolhe);
        tela.BtnClientes->setEnabled(o == et::Opcao::TodasPessoas || o == et::Opcao::TodosClientes);
        // QSignalBlocker restores the state it found, so the inner blocker of adicionaProdutos()
        // doesn't unblock the list when it ends.
        const QSignalBlocker b(tela.ListBox1);
        switch (o) {
        case et::Opcao::TodosProdutos:
            tela.ChkSomentePromocao->setEnabled(true);
            adicionaProdutos(et::produtos(TTelaMdi::db(), filtro(), tela.ChkSomentePromocao->isChecked()));
            break;
        // The products go to the combo only; the list stays empty until ComboBox1Enter() adds the
        // chosen ones.
        case et::Opcao::EscolherProduto:
            tela.ChkSomentePromocao->setEnabled(true);
            m_produtosCombo = et::produtos(TTelaMdi::db(), filtro(), tela.ChkSomentePromocao->isChecked());
            for (const et::ProdutoEtiqueta& p : m_produtosCombo)
                tela.ComboBox1->addItem(et::entradaProduto(p), p.cdProduto);
            break;
        case et::Opcao::EscolherGrupo:
            m_gruposCombo = et::grupos(TTelaMdi::db());
            for (const auto& [codigo, nome] : m_gruposCombo)
                tela.ComboBox1->addItem(nome, codigo);
            break;
        case et::Opcao::TodasPessoas:
        case et::Opcao::TodosClientes:
            // Each box can be used only while the other is off, so at most one person type limits
            // the query below.
            tela.ChkFisica->setEnabled(!tela.ChkJuridica->isChecked());
            tela.ChkJuridica->setEnabled(!tela.ChkFisica->isChecked());
            for (const et::PessoaEtiqueta& p : et::pessoas(TTelaMdi::db(), o, filtro(), tela.ChkFisica->isChecked(), tela.ChkJuridica->isChecked())) {
                // The list shows just the name and holds the code. The full record is kept here
                // because the address and customer lines are built from it later without another
                // query.
                m_pessoas.insert(p.cdPessoa, p);
                tela.ListBox1->addItem(novoItem(p.nmPessoa, p.cdPessoa));
            }
            break;
        case et::Opcao::EscolherPessoa:
            for (const et::PessoaEtiqueta& p : et::pessoas(TTelaMdi::db(), o, filtro(), false, false)) {
                m_pessoas.insert(p.cdPessoa, p);
                tela.ComboBox1->addItem(p.nmPessoa, p.cdPessoa);
            }
            break;
        case et::Opcao::EscolherFabricante:
            for (const auto& [codigo, nome] : et::fabricantes(TTelaMdi::db()))
                tela.ComboBox1->addItem(nome, codigo);
            break;
        case et::Opcao::Nenhuma:
            break;
        }
        // Qt selects the first entry added to an empty combo. Taking that back leaves nothing
        // chosen, and ComboBox1Enter() returns at once on a negative index.
        tela.ComboBox1->setCurrentIndex(-1);
    }
    adicionaMarcaTodos();
}

// Finds the typed code among the combo's entries and selects it. A product must be recognised by
// produtoDigitado() and also be in the combo, so one left out by the filter or the promotion box
// counts as not found. The other options need a whole number: "abc" or an empty field gives the
// warning, while an empty field under the product option returns quietly.
void PaginaSelecao::EdtCodigoEnter()
{
    tela.ComboBox1->setEditText(QString());
    const QString texto = tela.EdtCodigo->text().trimmed();
    const et::Opcao o = opcao();
    if (texto.isEmpty() && o == et::Opcao::EscolherProduto)
        return;
    int indice = -1;
    if (o == et::Opcao::EscolherProduto) {
        if (const std::optional<et::ProdutoEtiqueta> p = et::produtoDigitado(TTelaMdi::db(), texto))
            indice = tela.ComboBox1->findData(p->cdProduto);
        if (indice < 0)
            zv::mensagens().avisa(QStringLiteral("Produto não encontrado"));
    } else if (o == et::Opcao::EscolherGrupo || o == et::Opcao::EscolherPessoa || o == et::Opcao::EscolherFabricante) {
        bool ok = false;
        const int codigo = texto.toInt(&ok);
        indice = ok ? tela.ComboBox1->findData(codigo) : -1;
        if (indice < 0)
            zv::mensagens().avisa(QStringLiteral("Código não encontrado"));
    }
    // Selecting by code doesn't emit activated, so the code field keeps what the user typed.
    if (indice >= 0)
        tela.ComboBox1->setCurrentIndex(indice);
    tela.EdtCodigo->setFocus();
}

// Shows the code of the chosen entry in the code field; a negative index means no choice and
// empties it.
void PaginaSelecao::ComboBox1Escolha(int indice)
{
    if (indice < 0) {
        tela.EdtCodigo->clear();
        return;
    }
    tela.EdtCodigo->setText(QString::number(tela.ComboBox1->itemData(indice).toInt()));
}

// Takes the combo's choice into the list. It needs both a filled code field and a current entry,
// and otherwise does nothing. A manufacturer loads all its products, while a product, group or
// person is added as one entry after a question.
void PaginaSelecao::ComboBox1Enter()
{
    if (tela.EdtCodigo->text().trimmed().isEmpty() || tela.ComboBox1->currentIndex() < 0)
        return;
    // A name typed over the choice finds its entry or is refused: the list never takes the typed
    // text under the code of the entry chosen before.
    const int indice = entradaDoTexto(tela.ComboBox1);
    if (indice < 0) {
        zv::mensagens().avisa(opcao() == et::Opcao::EscolherProduto ? QStringLiteral("Produto não encontrado")
                                                                    : QStringLiteral("Selecione um nome da lista!"));
        tela.ComboBox1->setFocus();
        return;
    }
    // The typed text may name another entry than the current one. With entry 4 chosen and the text
    // of entry 7 typed, the index moves to 7, the field shows that entry's full text and the code
    // field gets its code, so the three agree.
    if (indice != tela.ComboBox1->currentIndex())
        tela.ComboBox1->setCurrentIndex(indice);
    tela.ComboBox1->setEditText(tela.ComboBox1->itemText(indice));
    ComboBox1Escolha(indice);
    const int codigo = tela.ComboBox1->currentData().toInt();
    // A manufacturer's products replace the whole list without a question, and the combo and the
    // code field keep the choice.
    if (opcao() == et::Opcao::EscolherFabricante) {
        const QSignalBlocker b(tela.ListBox1);
        tela.ListBox1->clear();
        adicionaMarcaTodos();
        adicionaProdutos(et::produtosDoFabricante(TTelaMdi::db(), codigo, filtro(), tela.ChkSomentePromocao->isChecked()));
        return;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Adicionar a lista?"), zv::Mensagens::Botao::Nao))
        return;
    {
        const QSignalBlocker b(tela.ListBox1);
        QListWidgetItem* item = novoItem(tela.ComboBox1->currentText(), codigo);
        // perguntaQuantidade() rebuilds the entry's text from this copy.
        if (opcao() == et::Opcao::EscolherProduto)
            item->setData(Qt::UserRole + 2, tela.ComboBox1->currentText());
        tela.ListBox1->addItem(item);
    }
    // Ready for the next code. The empty field also makes a further call of ComboBox1Enter()
    // return at once, so the same entry isn't offered again.
    tela.EdtCodigo->clear();
    tela.ComboBox1->setCurrentIndex(-1);
    tela.ComboBox1->setEditText(QString());
    tela.EdtCodigo->setFocus();
}

// Asks for the label quantity of one product and writes it to the entry's data and text. It
// returns true only when a quantity was stored; otherwise the stored one is untouched. A cancelled
// prompt is read like an empty answer. The caller must have set m_marcando, as the edits below
// emit itemChanged.
bool PaginaSelecao::perguntaQuantidade(QListWidgetItem* item)
{
    QString titulo = TituloQuantidade;
    // With label counting on, the title also shows the two figures found for this product, as
    // "(first/second)". If none are found, the title stays plain.
    if (et::contaEtiquetas()) {
        if (const auto contagem = TDAOProduto::EtiquetasEEstoque(TTelaMdi::db(), item->data(PapelCodigo).toInt()))
            titulo += QStringLiteral(" (%1/%2)").arg(contagem->first).arg(zv::casas::formataQtd(contagem->second, false));
    }
    const std::optional<QString> resposta = et::pedeTexto()(&tela, titulo, QStringLiteral("Entre com a quantidade de etiquetas"));
    const et::RespostaQuantidade q = et::leQuantidade(resposta.value_or(QString()));
    if (!q.valida) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Quantidade inválida"), QStringLiteral("Atenção"));
        return false;
    }
    if (q.vazia) {
        // An entry without a quantity doesn't stay selected, and checking it again brings the
        // prompt back.
        item->setCheckState(Qt::Unchecked);
        zv::mensagens().informa(QStringLiteral("Selecione o produto novamente e logo após digite a quantidade a ser impressa!"));
        return false;
    }
    item->setData(PapelQuantidade, q.quantidade);
    // The text is built from the clean copy, so an entry given 5 and later 8 shows only the 8.
    item->setText(et::entradaComQuantidade(item->data(Qt::UserRole + 2).toString(), q.quantidade));
    return true;
}

// Reacts to any change of an entry. The mark-all entry passes its state, and for products one
// quantity, on to the whole list; another entry that gets checked asks for its own quantity if the
// list needs one.
void PaginaSelecao::EntradaMarcada(QListWidgetItem* item)
{
    // The changes made below emit itemChanged again. Without this test, checking all entries would
    // ask for a quantity for each one.
    if (m_marcando)
        return;
    m_marcando = true;
    // Lowers the flag on every way out, including an exception from the prompt or the database. A
    // flag left up would make the list ignore all later clicks.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_marcando};
    const bool marcado = item->checkState() == Qt::Checked;
    const bool pedeQuantidade = et::ehOpcaoProduto(opcao()) || tela.ChkAlterados->isChecked();
    if (item->text() == et::MarcaTodos) {
        // Nothing has to be asked when unchecking, or when the list needs no quantities: the state
        // is simply copied to each entry. Quantities stored earlier stay in the entries, but
        // marcados() skips those that are unchecked.
        if (!marcado || !pedeQuantidade) {
            for (int i = 0; i < tela.ListBox1->count(); ++i)
                tela.ListBox1->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            return;
        }
        // One answer serves the whole list: 3 checks every other entry and gives each a quantity
        // of 3.
        const std::optional<QString> resposta =
            et::pedeTexto()(&tela, TituloQuantidade, QStringLiteral("Entre com a quantidade de etiquetas"));
        const et::RespostaQuantidade q = et::leQuantidade(resposta.value_or(QString()));
        if (!q.valida) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Quantidade inválida"), QStringLiteral("Atenção"));
            item->setCheckState(Qt::Unchecked);
            return;
        }
        tela.ListBox1->setEnabled(false);
        for (int i = 0; i < tela.ListBox1->count(); ++i) {
            QListWidgetItem* outro = tela.ListBox1->item(i);
            // The mark-all entry must keep its exact text, by which it is recognised, so it gets
            // no quantity.
            if (outro == item)
                continue;
            if (q.vazia) {
                zv::mensagens().informa(QStringLiteral("Selecione o produto novamente e logo após digite a quantidade a ser impressa!"));
                continue;
            }
            outro->setCheckState(Qt::Checked);
            outro->setData(PapelQuantidade, q.quantidade);
            outro->setText(et::entradaComQuantidade(outro->data(Qt::UserRole + 2).toString(), q.quantidade));
        }
        if (q.vazia)
            item->setCheckState(Qt::Unchecked);
        tela.ListBox1->setEnabled(true);
        return;
    }
    // Unchecking a single entry asks nothing and leaves its quantity stored.
    if (marcado && pedeQuantidade)
        perguntaQuantidade(item);
}

// The list itself is the only record of what is selected. A checked entry with code 12 that was
// given no quantity comes back as {12, -1}.
QList<et::ItemMarcado> PaginaSelecao::marcados() const
{
    QList<et::ItemMarcado> r;
    for (int i = 0; i < tela.ListBox1->count(); ++i) {
        const QListWidgetItem* item = tela.ListBox1->item(i);
        if (item->text() != et::MarcaTodos && item->checkState() == Qt::Checked)
            r.append({item->data(PapelCodigo).toInt(), item->data(PapelQuantidade).toInt()});
    }
    return r;
}

// Checks the first unchecked entry with the typed code. Entries already checked are passed over,
// so with a code listed twice a second search reaches the second one. Cancelling the prompt, or a
// code that isn't in the list, ends without a message.
void PaginaSelecao::PesquisaPorCodigo()
{
    const std::optional<QString> resposta =
        et::pedeTexto()(&tela, QStringLiteral("Pesquisar por código"), QStringLiteral("Entre com o código do produto."));
    if (!resposta)
        return;
    bool ok = false;
    const int codigo = resposta->trimmed().toInt(&ok);
    if (!ok) {
        zv::mensagens().erro(QStringLiteral("'%1' não é um código válido.").arg(*resposta));
        return;
    }
    for (int i = 0; i < tela.ListBox1->count(); ++i) {
        QListWidgetItem* item = tela.ListBox1->item(i);
        if (item->text() == et::MarcaTodos || item->checkState() == Qt::Checked || item->data(PapelCodigo).toInt() != codigo)
            continue;
        // The entry is made current first, so it is in view when checking it opens the quantity
        // prompt. Signals are left unblocked on purpose: EntradaMarcada() has to run as it does
        // for a click.
        tela.ListBox1->setCurrentItem(item);
        item->setCheckState(Qt::Checked);
        return;
    }
}

// Adds the products of a shelf to the list. The option is cleared first, so opcao() gives Nenhuma
// from here on, which BtnGeraTextoClick() handles in its product branch.
void PaginaSelecao::SelecionaPrateleira()
{
    tela.RgOpcoes->setItemIndex(-1);
    tela.RgOpcoes->setEnabled(false);
    const std::optional<QString> resposta = et::pedeTexto()(&tela, QStringLiteral("Motrar lista de produtos de determinada prateleira"),
                                                        QStringLiteral("Entre com a descrição da prateleira do (s) produto (s)."));
    if (!resposta || resposta->isEmpty())
        return;
    const QList<et::ProdutoEtiqueta> achados = et::produtosDaPrateleira(TTelaMdi::db(), *resposta, filtro(), tela.ChkSomentePromocao->isChecked());
    if (achados.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não foi encontrado nenhum produto para a parteleira ") + *resposta);
        return;
    }
    // The mark-all entry counts as one, so only a list with more than that is worth the question.
    // If the user declines, the shelf's products join those already listed.
    if (tela.ListBox1->count() > 1 &&
        zv::mensagens().pergunta(QStringLiteral("Existe (m) item (s) na grade abaixo, deseja limpar antes de lançar os produtos da "
                                                "prateleira: ") + *resposta + QLatin1Char('?'))) {
        const QSignalBlocker b(tela.ListBox1);
        tela.ListBox1->clear();
    }
    adicionaMarcaTodos();
    adicionaProdutos(achados);
}

// Switches between choosing by option and listing the products changed in a period; the two modes
// exclude each other. Leaving the period mode gives an empty list with no option chosen, until the
// user picks one.
void PaginaSelecao::ChkAlteradosClick()
{
    const bool marcado = tela.ChkAlterados->isChecked();
    {
        const QSignalBlocker b(tela.ListBox1);
        tela.ListBox1->clear();
    }
    if (marcado) {
        // The query for changed products takes neither option nor filter, so both groups go to a
        // neutral state before they are disabled.
        tela.RgOpcoes->setItemIndex(-1);
        tela.RgFiltrar->setItemIndex(0);
    }
    tela.RgOpcoes->setEnabled(!marcado);
    tela.RgFiltrar->setEnabled(!marcado);
    tela.ComboBox1->setEnabled(!marcado);
    tela.EdtCodigo->setReadOnly(marcado);
    for (QWidget* w : {static_cast<QWidget*>(tela.DtInicio), static_cast<QWidget*>(tela.DtFim), static_cast<QWidget*>(tela.LblA)})
        w->setEnabled(marcado);
    if (marcado)
        DatasAlteradas();
}

// Reloads the list for the period, when the mode is entered and after either date is edited. The
// test at the top ignores dates left over while the mode is off.
void PaginaSelecao::DatasAlteradas()
{
    if (!tela.ChkAlterados->isChecked())
        return;
    const QSignalBlocker b(tela.ListBox1);
    tela.ListBox1->clear();
    // Equal dates pass, as a period of one day. With an end before the start nothing is loaded:
    // the list stays empty and the start goes back to the current date.
    if (tela.DtFim->date() < tela.DtInicio->date()) {
        zv::mensagens().avisa(QStringLiteral("Data de início maior qua a data final!"));
        tela.DtInicio->setDate(zv::db::Relogio::agoraEstacao().date());
        tela.DtInicio->setFocus();
        return;
    }
    adicionaProdutos(et::produtosAlterados(TTelaMdi::db(), tela.DtInicio->date(), tela.DtFim->date()));
    adicionaMarcaTodos();
}

} // namespace zv::precos
