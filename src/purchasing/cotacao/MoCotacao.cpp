/*
 * Runs the quotation screen: it loads a stored quotation into the grids, reads the grids back into
 * a TCotacao, and saves, deletes, imports prices or generates purchase orders from it. The grids
 * are the working copy: mostra fills them and cotacao reads them. StringGrid2 holds one supplier
 * per row, and StringGrid1 one product per row with a pair of columns per supplier. m_carregada
 * and m_copia say which stored quotation the grids stand for, 0 meaning none. Keys, field exits
 * and look-up results are passed on to the collection page.
 */
#include "purchasing/cotacao/MoCotacao.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/CopiaRegistro.h"
#include "purchasing/cotacao/paginas/PaginaColeta.h"
#include "purchasing/cotacao/paginas/PaginaResultado.h"

#include "domain/compras/DAOCotacao.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/ColunasFixas.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "purchasing/cotacao/FrmSelecionaProdutos.h"
#include "purchasing/cotacao/PedidosCotacao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

using zv::mensagens;
using namespace zv::compras;

TFrmCotacao::TFrmCotacao(QWidget* parent)
    : TelaCotacao(parent)
{
    setObjectName(QStringLiteral("FrmCotacao"));
    setWindowTitle(QStringLiteral("Cotação de preços"));
    m_pedeTexto = [this](const QString& titulo, const QString& rotulo) { return zv::pedeTextoNaTela(this, titulo, rotulo); };
    m_escolheArquivo = [this] {
        const zv::SemEnterParaTab semEnter;
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivos do excel"), QString(), QStringLiteral("Excel (*.xlsx)"));
    };
    m_arquivoPlanilha = [] {
        QTemporaryFile f(QDir::temp().filePath(QStringLiteral("Cotacao_XXXXXX.xlsx")));
        // QTemporaryFile deletes its file when it goes out of scope; without this the returned
        // path would name a file already gone. It is open() that replaces the X's with a unique
        // name, so fileName() must be read after it.
        f.setAutoRemove(false);
        f.open();
        return f.fileName();
    };
    montaTela();
}

QSize TFrmCotacao::sizeHint() const { return {1000, 640}; }

void TFrmCotacao::montaTela()
{
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    auto* topo = new QHBoxLayout;
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QString(), {QStringLiteral("&Novo"), QStringLiteral("&Alterar/Consultar")}, this);
    RgTipo->setItemIndex(0);
    topo->addWidget(RgTipo);
    EdtLancamento = campo(this, "EdtLancamento");
    EdtLancamento->setToolTip(QStringLiteral("Número da cotação"));
    EdtLancamento->setMaximumWidth(90);
    // No validator is needed for typing: eventFilter drops the printable characters that are not
    // digits.
    EdtLancamento->setValidator(nullptr);
    topo->addWidget(RotuloCampo(this, "LblLancamento", QStringLiteral("Cotação"), EdtLancamento));
    topo->addWidget(EdtLancamento);
    DtLancto = CampoDataTela(this, "DtLancto");
    DtLancto->setToolTip(QStringLiteral("Data do inicio desta cotação"));
    // The user cannot edit the date: it comes from the quotation loaded or from the clock.
    DtLancto->setEnabled(false);
    topo->addWidget(RotuloCampo(this, "LblData", QStringLiteral("Data"), DtLancto));
    topo->addWidget(DtLancto);
    topo->addStretch();
    esquerda->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages, each built once, in the Tab order.
    pgColeta = new PaginaColeta(*this, PageControl1);
    pgColeta->monta();
    PageControl1->addTab(pgColeta, QStringLiteral("Coleta de preços"));
    // Each entry holds the address of one of the screen's grid pointers, so the loop passes the
    // page's constructor the member itself and not just its present value.
    const struct {
        QTableWidget** grade;
        const char* nome;
        const char* titulo;
    } paginas[] = {{&StringGrid3, "StringGrid3", "Coleta 1º menor preço"},
                   {&StringGrid4, "StringGrid4", "Coleta do 2º menor preço"},
                   {&StringGrid5, "StringGrid5", "Coleta 3º menor preço"}};
    // The result pages must follow the collection page in this order: tab 0 is the collection and
    // tab n shows paginas[n - 1], which PageControl1Change relies on.
    for (int i = 0; i < 3; ++i) {
        pgResultados[i] = new PaginaResultado(*this, PageControl1, *paginas[i].grade, paginas[i].nome);
        pgResultados[i]->monta();
        PageControl1->addTab(pgResultados[i], QString::fromUtf8(paginas[i].titulo));
    }
    esquerda->addWidget(PageControl1, 1);
    raiz->addLayout(esquerda, 1);

    auto* botoes = new QVBoxLayout;
    SBF5 = BotaoTela(this, "SBF5", QStringLiteral("&Atualiza F5"));
    SBF5->setToolTip(QStringLiteral("Atualiza lista de produtos"));
    BtnCompra = BotaoTela(this, "BtnCompra", QStringLiteral("&G Pedido"));
    BtnAprazo = BotaoTela(this, "BtnAprazo", QStringLiteral("&Excluir"));
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnExportar = BotaoTela(this, "BtnExportar", QStringLiteral("E&xportar"));
    btnImportar = BotaoTela(this, "btnImportar", QStringLiteral("Im&portar"));
    BtnCartao = BotaoTela(this, "BtnCartao", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {SBF5, BtnCompra, BtnAprazo, BtnConfirmar, BtnCancelar, BtnExportar, btnImportar, BtnCartao, BtnSair})
        botoes->addWidget(b);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setVisible(false);
    botoes->addWidget(Label7);
    botoes->addStretch();
    raiz->addLayout(botoes);
    // Purchase orders can be generated only from the tab of the lowest prices; PageControl1Change
    // enables the button there.
    BtnCompra->setEnabled(false);

    connect(RgTipo, &TGrupoOpcoes::clicado, this, [this] { RgTipoClick(); });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnAprazo, &QPushButton::clicked, this, [this] { BtnAprazoClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnCompra, &QPushButton::clicked, this, [this] { BtnCompraClick(); });
    connect(BtnExportar, &QPushButton::clicked, this, [this] { BtnExportarClick(); });
    connect(BtnCartao, &QPushButton::clicked, this, [this] { BtnCartaoClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(SBF5, &QPushButton::clicked, this, [] {});
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Connected after the tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, which would run PageControl1Change before the result pages and the buttons
    // exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { PageControl1Change(p); });
    pgColeta->liga();
    Ajuda1 = new QAction(QStringLiteral("Ajuda"), this);
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    Ajuda1->setShortcut(QKeySequence(Qt::Key_F1));
    // The key works only while the focus is inside this screen, so another open window can use the
    // same key without the two becoming ambiguous.
    Ajuda1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Ajuda1);
    connect(Ajuda1, &QAction::triggered, this, [] { TFrmMdCadastro::ajudas().executa(91); });
    SelecionaProdutos1 = new QAction(QStringLiteral("Seleciona produtos..."), this);
    SelecionaProdutos1->setObjectName(QStringLiteral("SelecionaProdutos1"));
    SelecionaProdutos1->setShortcut(QKeySequence(Qt::Key_F11));
    SelecionaProdutos1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(SelecionaProdutos1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(SelecionaProdutos1, &QAction::triggered, this, [this] { SelecionaProdutosClick(); });
    // Only these three fields are watched from here; their key presses and focus exits arrive in
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(EdtLancamento), static_cast<QWidget*>(EdtCdProduto), static_cast<QWidget*>(EdtQtd)})
        w->installEventFilter(this);
}

void TFrmCotacao::FormCreate()
{
    DtLancto->setDate(zv::db::Relogio::dataExecucao());
    // The lists must be loaded before the two checks below, which warn when there is no supplier
    // or no product to choose. The warnings do not stop the screen from opening.
    pgColeta->carregaListas();
    ProximaCotacao();
    EdtLancamento->setEnabled(false);
    aplicaBotoes();
    if (pgColeta->listaFornecedores().isEmpty())
        mensagens().avisa(QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos um fornecedor!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    if (pgColeta->listaProdutos().isEmpty())
        mensagens().avisa(QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos um produto!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Produtos e ou Serviços"));
}

void TFrmCotacao::ProximaCotacao()
{
    // The number is only shown. A save sends m_carregada and not this text, and grava then shows
    // the number salva returned.
    EdtLancamento->setText(seisDigitos(TDAOCotacao::proximoNumero(ConexaoAtual())));
}

// An empty or non-numeric text gives 0.
int TFrmCotacao::numeroMostrado() const { return EdtLancamento->text().trimmed().toInt(); }

void TFrmCotacao::aplicaBotoes()
{
    // Prices are imported into the columns of one supplier, so the button needs at least one.
    // Callers run this after any change to the suppliers made here.
    btnImportar->setEnabled(pgColeta->fornecedores() > 0);
}

void TFrmCotacao::LimpaTela()
{
    // Clears what is shown but leaves the number field, m_carregada and m_copia alone: a caller
    // that lets go of the loaded quotation must reset those itself.
    for (QTableWidget* g : {StringGrid3, StringGrid4, StringGrid5}) {
        g->setRowCount(1);
        g->clearContents();
    }
    // Cutting the columns back to the first supplier's position removes every price and IPI
    // column; mostra adds them again, one pair per supplier.
    StringGrid1->setColumnCount(cPrimeiroFornecedor);
    StringGrid1->setRowCount(1);
    StringGrid1->clearContents();
    // The supplier grid keeps its rows: the cells of all the possible suppliers are emptied, used
    // or not.
    for (int k = 1; k <= zv::cotacao::MaxFornecedores; ++k)
        for (int col : {fCodigo, fNome, fIcms})
            DefineCelulaGrid(StringGrid2, col, k, QString());
    RadioGroup1->setItemIndex(0);
    m_colunasFixas->defineQuantidade(3);
    CheckBox1->setChecked(true);
    DtLancto->setDate(zv::db::Relogio::agoraEstacao().date());
    // The calculated result goes too, so no purchase order can be generated from prices no longer
    // on the screen.
    m_resultado = {};
}

void TFrmCotacao::RgTipoClick()
{
    LimpaTela();
    // From here cotacao yields number 0 and no loaded copy, so a save cannot write over the
    // quotation that was on the screen before the mode changed.
    m_carregada = 0;
    if (RgTipo->ItemIndex() == 0) {
        ProximaCotacao();
        EdtLancamento->setEnabled(false);
        // Set after LimpaTela, which has just put the workstation's date in the field; a new
        // quotation takes the execution date, as in FormCreate.
        DtLancto->setDate(zv::db::Relogio::dataExecucao());
        EdtCdProduto->setFocus();
    } else {
        // In this mode the user types the number, and leaving the field loads the quotation
        // through eventFilter.
        EdtLancamento->setEnabled(true);
        EdtLancamento->clear();
        EdtLancamento->setFocus();
    }
    aplicaBotoes();
}

TCotacao TFrmCotacao::cotacao() const
{
    TCotacao c;
    // The number comes from m_carregada and not from the field, which may show a proposed number
    // or one typed and not found.
    c.nrCotacao = m_carregada;
    // The copy goes along only with the quotation it was taken from: m_copia can still hold an
    // earlier one while m_carregada is 0, as after a change of mode or a deletion.
    if (m_carregada > 0)
        c.carregada = m_copia;
    c.dtData = DtLancto->date();
    const int n = pgColeta->fornecedores();
    for (int k = 0; k < n; ++k)
        c.fornecedores << TFornecedorCotacao{CelulaGrid(StringGrid2, fCodigo, k + 1).toInt(), CelulaGrid(StringGrid2, fNome, k + 1),
                                             numero(CelulaGrid(StringGrid2, fIcms, k + 1))};
    // Row 1 is the first product, and the first row without a code ends the list: rows below such
    // a gap are not read.
    for (int r = 1; r < LinhasGrid(StringGrid1) && !CelulaGrid(StringGrid1, cCodigo, r).isEmpty(); ++r) {
        TProdutoCotacao p;
        p.cdProduto = CelulaGrid(StringGrid1, cCodigo, r).toInt();
        p.dsReferencia = CelulaGrid(StringGrid1, cReferencia, r);
        p.nmProduto = CelulaGrid(StringGrid1, cDescricao, r);
        p.nrQtd = numero(CelulaGrid(StringGrid1, cQtd, r));
        // Supplier k has its price at cPrimeiroFornecedor + 2k and its IPI in the next column: for
        // k = 2 these are the offsets 4 and 5. Each product gets one entry per supplier, so precos
        // lines up with fornecedores.
        for (int k = 0; k < n; ++k)
            p.precos << TPrecoCotacao{numero(CelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * k, r)),
                                      numero(CelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * k + 1, r))};
        c.produtos << p;
    }
    return c;
}

void TFrmCotacao::mostra(const TCotacao& c)
{
    // The calls below append columns and rows, so the grids must be empty first. The order then
    // matters: suppliers with their columns, products with their rows, and the prices last, into
    // cells that exist by then.
    LimpaTela();
    // Without a valid date the field keeps the one LimpaTela gave it.
    if (c.dtData.isValid())
        DtLancto->setDate(c.dtData);
    for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
        DefineCelulaGrid(StringGrid2, fCodigo, int(k) + 1, QString::number(c.fornecedores[k].cdPessoa));
        DefineCelulaGrid(StringGrid2, fNome, int(k) + 1, c.fornecedores[k].nmPessoa);
        DefineCelulaGrid(StringGrid2, fIcms, int(k) + 1, dois(c.fornecedores[k].nrICMS));
        pgColeta->adicionaColunasFornecedor(int(k));
    }
    for (const TProdutoCotacao& p : c.produtos)
        pgColeta->adicionaProduto(p.cdProduto, p.dsReferencia, p.nmProduto, p.nrQtd);
    mostraPrecos(c);
    aplicaBotoes();
}

void TFrmCotacao::mostraPrecos(const TCotacao& c)
{
    // Product i goes to row i + 1 and supplier k to its own pair of columns, so the quotation must
    // have the same order as the grids. That holds both for mostra, which has just built them from
    // it, and for btnImportarClick, which read it from them.
    for (qsizetype i = 0; i < c.produtos.size(); ++i)
        for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
            DefineCelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * int(k), int(i) + 1, dois(c.produtos[i].preco(k).vlPreco));
            DefineCelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * int(k) + 1, int(i) + 1, dois(c.produtos[i].preco(k).nrIPI));
        }
}

void TFrmCotacao::CarregaCotacao()
{
    // Leaving an empty number field does nothing: no warning, and the screen stays as it is.
    if (EdtLancamento->text().trimmed().isEmpty())
        return;
    const int nr = numeroMostrado();
    EdtLancamento->setText(seisDigitos(nr));
    const std::optional<TCotacao> c = TDAOCotacao::carrega(ConexaoAtual(), nr);
    if (!c) {
        // The screen is emptied and the number and copy are reset, so the quotation shown before
        // cannot be saved or deleted under a number that was not found.
        LimpaTela();
        m_carregada = 0;
        m_copia.reset();
        aplicaBotoes();
        btnImportar->setEnabled(false);
        mensagens().avisa(QStringLiteral("Cotação não encontrada!"));
        return;
    }
    m_carregada = nr;
    // Kept as the state the user started from; cotacao sends it back with the next save.
    m_copia = c->carregada;
    mostra(*c);
}

bool TFrmCotacao::grava()
{
    // A box holding a text that is no number stops the save, named.
    if (!ConfereValoresDe(this))
        return false;
    // cotacao stops at the first row without a code, so an empty code in row 1 means there would
    // be no product to save.
    if (CelulaGrid(StringGrid1, cCodigo, 1).isEmpty()) {
        mensagens().avisa(QStringLiteral("Não existe nenhum item nesta cotação!"));
        CbxFornecedor->setFocus();
        return false;
    }
    int nr = 0;
    try {
        // m_carregada travels inside cotacao(): 0 for a quotation not stored yet, otherwise the
        // number loaded. The number returned is the one to work with from here on.
        nr = TDAOCotacao::salva(ConexaoAtual(), cotacao(), EstadoLogin().cdUsuario.toInt());
    } catch (const zv::db::CopiaVencida& e) {
        // Nothing was saved: the screen shows the quotation as stored now.
        mensagens().avisa(zv::mensagemDe(e));
        if (e.motivo() == zv::db::CopiaVencida::Motivo::Excluido) {
            // The stored quotation is gone, so the screen lets go of it: m_carregada returns to 0
            // and no later save or deletion refers to the old number.
            LimpaTela();
            m_carregada = 0;
            m_copia.reset();
            aplicaBotoes();
        } else {
            // The reload replaces the user's edits with the stored values and renews m_copia, so
            // the next save starts from the present state and not from the outdated copy.
            CarregaCotacao();
        }
        return false;
    } catch (const std::exception& e) {
        // After any other failure the grids and the loaded number stay as they were, so the user
        // can correct the cause and save again.
        mensagens().erro(QStringLiteral("Não foi possível salvar esta cotação!\rMotivo: ") + zv::mensagemDe(e));
        return false;
    }
    m_carregada = nr;
    // CarregaCotacao takes its number from this field, so the field must hold the saved number
    // before the reload below.
    EdtLancamento->setText(seisDigitos(nr));
    mensagens().informa(QStringLiteral("Lançamento OK!"));
    // The reload shows the quotation as stored; "Imprimir a coluna quantidade" stays as the user
    // left it, so the print that follows a save prints what was chosen.
    const bool imprimeQuantidade = CheckBox1->isChecked();
    CarregaCotacao();
    CheckBox1->setChecked(imprimeQuantidade);
    return true;
}

void TFrmCotacao::BtnConfirmarClick() { grava(); }

void TFrmCotacao::BtnAprazoClick()
{
    if (EdtLancamento->text().trimmed().isEmpty())
        return;
    if (m_carregada <= 0) {
        // A number only shown (new mode, or typed and not found) may belong to another workstation's
        // quotation: only one loaded or saved here is deleted.
        mensagens().avisa(QStringLiteral("Cotação não encontrada!"));
        return;
    }
    if (!mensagens().pergunta(QStringLiteral("Tem certeza que deseja excluir esta cotação?")))
        return;
    try {
        // The deletion goes by m_carregada and not by the number in the field, which the user may
        // have retyped since.
        TDAOCotacao::exclui(ConexaoAtual(), m_carregada, EstadoLogin().cdUsuario.toInt());
    } catch (const zv::db::CopiaVencida& e) {
        // This handler comes before the general one, which would also catch the exception but
        // leave the quotation on the screen as if still loaded.
        mensagens().avisa(zv::mensagemDe(e));
        LimpaTela();
        m_carregada = 0;
        m_copia.reset();
        aplicaBotoes();
        return;
    } catch (const std::exception& e) {
        mensagens().avisa(QStringLiteral("Não é possível excluir esta cotação!\rMotivo: ") + zv::mensagemDe(e));
        return;
    }
    // The grids keep their contents. With the number at 0, a second deletion is refused, and a
    // save would send what is shown as a quotation with no number and no copy.
    m_carregada = 0;
    mensagens().informa(QStringLiteral("Cotação excluída com sucesso!"));
    aplicaBotoes();
}

void TFrmCotacao::BtnCancelarClick()
{
    if (!mensagens().pergunta(QStringLiteral("Tem certeza que deseja limpar a tela?")))
        return;
    LimpaTela();
    aplicaBotoes();
}

void TFrmCotacao::PageControl1Change(int pagina)
{
    const bool primeira = pagina == 0;
    // Saving, deleting and clearing act on the collection grids, so their buttons are off while a
    // result page is in front.
    for (QPushButton* b : {SBF5, BtnAprazo, BtnConfirmar, BtnCancelar})
        b->setEnabled(primeira);
    // The result is calculated from the grids as they stand, unsaved prices included, each time a
    // result tab is opened; going back to tab 0 drops it.
    m_resultado = primeira ? TResultadoCotacao{} : calculaResultado(cotacao());
    // All three pages are refilled at once; on tab 0 the empty result clears them.
    for (int i = 0; i < 3; ++i)
        pgResultados[i]->mostra(m_resultado.paginas[i]);
    Label7->setVisible(!primeira);
    // The count is that of the page in front: tab 2 reads paginas[1].
    if (!primeira)
        Label7->setText(QStringLiteral("Cotados: ") + QString::number(TResultadoCotacao::cotados(m_resultado.paginas[pagina - 1])));
    BtnCompra->setEnabled(pagina == 1);
}

void TFrmCotacao::BtnCompraClick()
{
    // This is the result calculated when the tab was opened; paginas[0] belongs to tab 1, the only
    // one where the button is enabled.
    if (m_resultado.paginas[0].isEmpty()) {
        mensagens().avisa(QStringLiteral("Não é possível gerar o pedido de compra pois nenhum item foi listado!"));
        return;
    }
    QList<int> numeros;
    try {
        numeros = geraPedidosCotacao(ConexaoAtual(), numeroMostrado(), m_resultado.paginas[0], EstadoLogin().cdUsuario.toInt());
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possível gerar o pedido de comrpa!\rMotivo: ") + zv::mensagemDe(e));
        return;
    }
    mensagens().informa(mensagemPedidosGerados(numeros));
}

void TFrmCotacao::btnImportarClick()
{
    if (pgColeta->fornecedores() == 0) {
        mensagens().avisa(QStringLiteral("Adicione pelo menos um fornecedor!"));
        return;
    }
    const std::optional<QString> letra = m_pedeTexto(QStringLiteral("Importando Preços..."), QStringLiteral("Informe a Letra correspondente ao fornecedor"));
    if (!letra || letra->trimmed().isEmpty())
        return;
    // Only the first character of the answer counts, so "B2" is taken as "B".
    const int k = zv::cotacao::posicaoLetra(letra->trimmed().at(0));
    // The letter must stand for a supplier in use: with two suppliers only positions 0 and 1 pass.
    if (k < 0 || k >= pgColeta->fornecedores()) {
        mensagens().avisa(QStringLiteral("Digite uma Letra que represente um Fornecedor!"));
        return;
    }
    const QString arquivo = m_escolheArquivo();
    if (arquivo.isEmpty())
        return;
    // The import works on a TCotacao read from the grids and not on the grids themselves, so a
    // sheet refused halfway leaves the prices on the screen untouched.
    TCotacao c = cotacao();
    TImportacaoPrecos r;
    try {
        r = importaPrecos(arquivo, c, k);
    } catch (const zv::Erro& e) {
        // A price the sheet holds that is no number refuses the sheet: nothing is taken from it.
        mensagens().avisa(e.mensagem());
        return;
    }
    // Only price and IPI cells are written back; nothing is stored until the user saves.
    mostraPrecos(c);
    if (!r.desconhecidos.isEmpty()) {
        QStringList codigos;
        for (int cd : r.desconhecidos)
            codigos << QString::number(cd);
        mensagens().avisa(QStringLiteral("Os produtos de código %1 da planilha não fazem parte desta cotação e foram ignorados.")
                              .arg(codigos.join(QStringLiteral(", "))));
    }
}

void TFrmCotacao::SelecionaProdutosClick()
{
    const zv::SemEnterParaTab semEnter;
    // The callback runs while the dialog is still open, so each marked product reaches the
    // collection page as soon as the import button is pressed. Both objects live only for this
    // call, as exec() returns when the dialog closes.
    TFrmSelecionaProd dialogo([this](const TProdutoSelecao& p) { pgColeta->importaSelecionado(p); }, this);
    dialogo.exec();
}

void TFrmCotacao::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) { pgColeta->recebeProduto(produto); }

void TFrmCotacao::cancelaConsulta() { pgColeta->cancelaConsulta(); }

// The look-up's "Sair": the product code is emptied.
void TFrmCotacao::saiConsulta() { EdtCdProduto->clear(); }

void TFrmCotacao::consultaFechada()
{
    // The sub-window is restored before the focus is set; the check covers a screen that has no
    // MDI window around it.
    if (QMdiSubWindow* j = janelaMdi())
        j->showNormal();
    EdtCdProduto->setFocus();
}

// The quotation number is the screen's; every other field's exit and key go to the page.
bool TFrmCotacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The page sees each key first, and a key it takes goes no further.
        if (pgColeta->tecla(o, k))
            return true;
        // A typed "a" is dropped and "5" passes. Arrows have no text and Backspace is not
        // printable, so editing keys still reach the field.
        if (o == EdtLancamento && !k->text().isEmpty() && k->text().at(0).isPrint() && !k->text().at(0).isDigit())
            return true; // digits only
    } else if (e->type() == QEvent::FocusOut) {
        // The number is loaded on exit only in the second mode; in the first it is just a proposal
        // and there is nothing to load.
        if (o == EdtLancamento && RgTipo->ItemIndex() == 1)
            CarregaCotacao();
        else
            pgColeta->saida(o);
    }
    // Focus events are passed on and not consumed, because the field must still handle its own
    // loss of focus.
    return TTelaMdi::eventFilter(o, e);
}

// The page's handlers, by their names (tests drive them).
void TFrmCotacao::BtnAddClick() { pgColeta->BtnAddClick(); }
void TFrmCotacao::BitBtn2Click() { pgColeta->BitBtn2Click(); }
void TFrmCotacao::EdtCdProdutoEnter() { pgColeta->EdtCdProdutoEnter(); }
void TFrmCotacao::EdtQtdExit() { pgColeta->EdtQtdExit(); }
void TFrmCotacao::StringGrid1DblClick(int linha) { pgColeta->StringGrid1DblClick(linha); }
void TFrmCotacao::StringGrid1Exit() { pgColeta->StringGrid1Exit(); }
void TFrmCotacao::importaSelecionado(const TProdutoSelecao& p) { pgColeta->importaSelecionado(p); }

#include "moc_MoCotacao.cpp"
