// The page "Coleta de preços" of the quotation screen.
#include "purchasing/cotacao/paginas/PaginaColeta.h"
#include "purchasing/cotacao/paginas/TelaCotacao.h"

#include "domain/compras/Cotacao.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/ui/ColunasFixas.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "frame/session/CasasDecimais.h"
#include "frame/forms/DelegadoNumero.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace zv::compras {

using zv::mensagens;

// Builds the page's controls into the screen's own pointers (tela.*), which are null until this
// runs, so liga(), carregaListas() and the handlers below depend on it. The layout takes five rows
// from top to bottom: supplier entry, supplier grid, product entry, product grid and options.
void PaginaColeta::monta()
{
    auto* c = new QGridLayout(this);
    tela.StringGrid2 = grade(this, "StringGrid2", {QString(), QStringLiteral("Cód"), QStringLiteral("Fornecedor"), QStringLiteral("ICMS")});
    tela.StringGrid2->setToolTip(QStringLiteral("Fornecedores que responderam a cotação"));
    tela.StringGrid2->setRowCount(zv::cotacao::MaxFornecedores);
    // The letters are filled in before any supplier is added. The position k ties the two grids
    // together: supplier k sits on line k + 1 here, and adicionaColunasFornecedor gives it the
    // same letter and its own pair of columns in the product grid.
    for (int k = 0; k < zv::cotacao::MaxFornecedores; ++k)
        DefineCelulaGrid(tela.StringGrid2, fLetra, k + 1, zv::cotacao::Letras.mid(k, 1));
    tela.StringGrid2->setMaximumHeight(140);
    // The supplier's ICMS rate is a number: "1O" is refused naming the column, never stored as 0.
    // Only the rate is typed; the letter, the code and the name stay as the supplier was added.
    tela.StringGrid2->setItemDelegate(new DelegadoNumero(tela.StringGrid2, [](int coluna) -> std::optional<ColunaNumero> {
        if (coluna == fIcms)
            return ColunaNumero{TipoNumero::Taxa, QStringLiteral("PrecoCotacao"), QStringLiteral("nrICMS")};
        return std::nullopt;
    }, true, {fLetra, fCodigo, fNome}));
    tela.CbxFornecedor = new QComboBox(this);
    tela.CbxFornecedor->setObjectName(QStringLiteral("CbxFornecedor"));
    tela.CbxFornecedor->setEditable(true);
    tela.BtnAdd = BotaoTela(this, "BtnAdd", QStringLiteral("Add"));
    auto* linhaForn = new QHBoxLayout;
    linhaForn->addWidget(RotuloCampo(this, "LblFornecedor", QStringLiteral("Fornecedor"), tela.CbxFornecedor));
    linhaForn->addWidget(tela.CbxFornecedor, 1);
    linhaForn->addWidget(tela.BtnAdd);
    c->addLayout(linhaForn, 0, 0);
    c->addWidget(tela.StringGrid2, 1, 0);

    auto* linhaProd = new QHBoxLayout;
    tela.EdtCdProduto = campo(this, "EdtCdProduto");
    tela.EdtCdProduto->setMaximumWidth(80);
    tela.CbxProduto = new QComboBox(this);
    tela.CbxProduto->setObjectName(QStringLiteral("CbxProduto"));
    tela.CbxProduto->setEditable(true);
    tela.EdtReferencia = campo(this, "EdtReferencia");
    tela.EdtReferencia->setReadOnly(true);
    tela.EdtEstoque = campo(this, "EdtEstoque");
    tela.EdtEstoque->setReadOnly(true);
    tela.EdtEstoque->setMaximumWidth(80);
    tela.EdtQtd = campo(this, "EdtQtd");
    tela.EdtQtd->setText(QStringLiteral("0,00"));
    tela.EdtQtd->setAccessibleName(QStringLiteral("Quantd"));
    ligaNumeroAColuna(tela.EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteCotacao"), QStringLiteral("nrQtd"));
    tela.EdtQtd->setMaximumWidth(80);
    tela.EdtQtd->setToolTip(QStringLiteral("Quantidade para cotação (opcional, pode deixar com o valor zerado 0,00)"));
    tela.BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("A&dd"));
    linhaProd->addWidget(RotuloCampo(this, "LblProduto", QStringLiteral("Produto"), tela.EdtCdProduto));
    linhaProd->addWidget(tela.EdtCdProduto);
    linhaProd->addWidget(tela.CbxProduto, 1);
    linhaProd->addWidget(RotuloCampo(this, "LblReferencia", QStringLiteral("Referência"), tela.EdtReferencia));
    linhaProd->addWidget(tela.EdtReferencia);
    linhaProd->addWidget(RotuloCampo(this, "LblEstoque", QStringLiteral("Estoque Real"), tela.EdtEstoque));
    linhaProd->addWidget(tela.EdtEstoque);
    linhaProd->addWidget(RotuloCampo(this, "LblQtd", QStringLiteral("Quantd"), tela.EdtQtd));
    linhaProd->addWidget(tela.EdtQtd);
    linhaProd->addWidget(tela.BitBtn2);
    c->addLayout(linhaProd, 2, 0);
    tela.StringGrid1 = grade(this, "StringGrid1", {QStringLiteral("Cód"), QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Quantd")});
    tela.StringGrid1->setToolTip(QStringLiteral("Produtos a serem cotados"));
    // The quantity to quote and, per supplier, the price and the IPI rate quoted.
    tela.StringGrid1->setItemDelegate(new DelegadoNumero(tela.StringGrid1, [](int coluna) -> std::optional<ColunaNumero> {
        if (coluna == cQtd)
            return ColunaNumero{TipoNumero::Quantidade, QStringLiteral("IteCotacao"), QStringLiteral("nrQtd")};
        if (coluna < cPrimeiroFornecedor)
            return std::nullopt;
        // From cPrimeiroFornecedor (4) on, the columns run in pairs, price then IPI: 4 and 6 leave
        // remainder 0 and are prices, 5 and 7 leave 1 and are rates. textoDaCelula splits them the
        // same way, and both must agree with the order adicionaColunasFornecedor creates.
        if ((coluna - cPrimeiroFornecedor) % 2 == 0)
            return ColunaNumero{TipoNumero::Preco, QStringLiteral("PrecoCotacao"), QStringLiteral("vlPreco")};
        return ColunaNumero{TipoNumero::Taxa, QStringLiteral("PrecoCotacao"), QStringLiteral("nrIPI")};
    }, false, {cCodigo}));
    c->addWidget(tela.StringGrid1, 3, 0);
    auto* opcoes = new QHBoxLayout;
    tela.CheckBox1 = new QCheckBox(QStringLiteral("Imprimir a coluna quantidade"), this);
    tela.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    tela.CheckBox1->setChecked(true);
    tela.RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Travar"),
                                   {QStringLiteral("3 colunas na grade dos produtos"), QStringLiteral("5 colunas na grade dos produtos")}, this);
    tela.RadioGroup1->setItemIndex(0);
    tela.CkbExcel = new QCheckBox(QStringLiteral("Exportar para o excel"), this);
    tela.CkbExcel->setObjectName(QStringLiteral("CkbExcel"));
    tela.CkbExcel->setVisible(false);
    opcoes->addWidget(tela.CheckBox1);
    opcoes->addWidget(tela.RadioGroup1);
    opcoes->addWidget(tela.CkbExcel);
    opcoes->addStretch();
    c->addLayout(opcoes, 4, 0);
}

// Must run after monta(), since it connects the controls through the pointers filled there. The
// handlers look products and suppliers up in the lists of carregaListas(); while those are empty,
// no entry is accepted.
void PaginaColeta::liga()
{
    connect(tela.BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
    connect(tela.BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // The text typed and the entry chosen: of two of one name the text stays while the entry changes.
    connect(tela.CbxFornecedor, &QComboBox::currentTextChanged, this, [this] { CbxFornecedorChange(); });
    connect(tela.CbxFornecedor, &QComboBox::currentIndexChanged, this, [this] { CbxFornecedorChange(); });
    connect(tela.CbxProduto, &QComboBox::currentTextChanged, this, [this] { CbxProdutoChange(); });
    connect(tela.CbxProduto, &QComboBox::currentIndexChanged, this, [this] { CbxProdutoChange(); });
    // A code typed over the product looked up forgets its name until Enter finds the code: "add"
    // never puts one product's code beside another's name.
    esqueceAoDigitar(tela.EdtCdProduto, [this] {
        esqueceEscolha(tela.CbxProduto);
        tela.EdtReferencia->clear();
        tela.EdtEstoque->setText(dois(0));
    });
    connect(tela.StringGrid1, &QTableWidget::currentCellChanged, this, [this](int r, int) {
        tela.StringGrid1->setToolTip(QStringLiteral("Produto: ") + CelulaGrid(tela.StringGrid1, cDescricao, r + 1) + QStringLiteral("  Ref.: ")
                                + CelulaGrid(tela.StringGrid1, cReferencia, r + 1));
    });
    connect(tela.StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { StringGrid1DblClick(r + 1); });
    zv::aoSairDaGrade(tela.StringGrid1, [this] { StringGrid1Exit(); });
    // "Travar": code, reference and description (or also the quantity) stay while the supplier
    // columns scroll sideways.
    tela.m_colunasFixas = new zv::ColunasFixas(tela.StringGrid1);
    // The handler below answers only a click, so the starting value is set here; it matches the
    // first option, which monta() selected.
    tela.m_colunasFixas->defineQuantidade(3);
    connect(tela.RadioGroup1, &TGrupoOpcoes::clicado, this, [this](int i) { tela.m_colunasFixas->defineQuantidade(i == 1 ? 4 : 3); });
}

// The entries of each combo box are added in the order of its list, so an entry's position is also
// its index in m_listaFornecedores or m_listaProdutos; sorting or filtering one alone would pair
// names with the wrong codes. The boxes are not emptied first, so a second call would append the
// names again.
void PaginaColeta::carregaListas()
{
    m_listaFornecedores = fornecedoresCotacao(ConexaoAtual());
    m_listaProdutos = produtosCotacao(ConexaoAtual());
    QStringList nomes;
    for (const TFornecedorLista& f : m_listaFornecedores)
        nomes << f.nmPessoa;
    tela.CbxFornecedor->addItems(nomes);
    // Filling an empty combo box makes its first entry current; -1 undoes that, so the page opens
    // with no supplier chosen. The product box below needs the same.
    tela.CbxFornecedor->setCurrentIndex(-1);
    nomes.clear();
    for (const TProdutoLista& p : m_listaProdutos)
        nomes << p.nmProduto;
    tela.CbxProduto->addItems(nomes);
    tela.CbxProduto->setCurrentIndex(-1);
}

// Returning true for "*" keeps the character out of the code box once the product search is
// opened. Enter only triggers the lookup and still returns false, so the key goes on to its usual
// handling.
bool PaginaColeta::tecla(QObject* o, QKeyEvent* k)
{
    if (o == tela.EdtCdProduto && k->text() == QLatin1String("*")) {
        if (QMdiSubWindow* j = tela.janelaMdi())
            j->showMinimized();
        zv::cadprodutos::AbreConsultaProduto(&tela, &tela, 8);
        return true;
    }
    if (o == tela.EdtCdProduto && zv::ehEnter(k))
        EdtCdProdutoEnter();
    return false;
}

// Only the quantity box has an exit rule. EdtQtdExit refuses a text that is not a number with
// zv::Erro, which is not caught here and reaches the caller.
bool PaginaColeta::saida(QObject* alvo)
{
    if (alvo != tela.EdtQtd)
        return false;
    EdtQtdExit();
    return true;
}

// Counts the filled codes from the top and stops at the first empty one, so the rows must have no
// gaps. BtnAddClick keeps this by writing on line count + 1. The result is also the zero-based
// position of the next supplier.
int PaginaColeta::fornecedores() const
{
    int n = 0;
    while (n < zv::cotacao::MaxFornecedores && !CelulaGrid(tela.StringGrid2, fCodigo, n + 1).isEmpty())
        ++n;
    return n;
}

// Supplier k takes two columns after the four of the product: k = 0 gets 4 and 5, k = 1 gets 6 and
// 7. The grid is only ever widened, so calling it for a supplier whose columns exist resets their
// titles and values but leaves the others alone.
void PaginaColeta::adicionaColunasFornecedor(int k)
{
    const QString letra = zv::cotacao::Letras.mid(k, 1);
    const int col = cPrimeiroFornecedor + 2 * k;
    if (tela.StringGrid1->columnCount() < col + 2)
        tela.StringGrid1->setColumnCount(col + 2);
    tela.StringGrid1->setHorizontalHeaderItem(col, new QTableWidgetItem(letra));
    tela.StringGrid1->setHorizontalHeaderItem(col + 1, new QTableWidgetItem(QStringLiteral(" IPI - ") + letra));
    for (int r = 1; r < PrimeiraLinhaVaziaGrid(tela.StringGrid1) || (PrimeiraLinhaVaziaGrid(tela.StringGrid1) == 0 && r < LinhasGrid(tela.StringGrid1)); ++r) {
        DefineCelulaGrid(tela.StringGrid1, col, r, QStringLiteral("0,00"));
        DefineCelulaGrid(tela.StringGrid1, col + 1, r, QStringLiteral("0,00"));
    }
}

// Writes the product on the first empty line, adding one when there is none, and does not look for
// duplicates: BitBtn2Click and importaSelecionado check that before calling.
void PaginaColeta::adicionaProduto(int cdProduto, const QString& referencia, const QString& descricao, double qtd)
{
    int linha = PrimeiraLinhaVaziaGrid(tela.StringGrid1);
    if (linha == 0) {
        linha = LinhasGrid(tela.StringGrid1);
        DefineLinhasGrid(tela.StringGrid1, linha + 1);
    }
    DefineLinhasGrid(tela.StringGrid1, std::max(LinhasGrid(tela.StringGrid1), linha + 2)); // the last row stays empty
    DefineCelulaGrid(tela.StringGrid1, cCodigo, linha, QString::number(cdProduto));
    DefineCelulaGrid(tela.StringGrid1, cReferencia, linha, referencia);
    DefineCelulaGrid(tela.StringGrid1, cDescricao, linha, descricao);
    DefineCelulaGrid(tela.StringGrid1, cQtd, linha, quantidade(qtd));
    // Suppliers may have been added before this product, so each of their price and IPI columns
    // starts at zero here too.
    for (int col = cPrimeiroFornecedor; col < tela.StringGrid1->columnCount(); ++col)
        DefineCelulaGrid(tela.StringGrid1, col, linha, QStringLiteral("0,00"));
}

void PaginaColeta::CbxFornecedorChange()
{
    // Of two suppliers of one name, the one chosen.
    const int i = entradaDoTexto(tela.CbxFornecedor);
    // The range check also covers entries beyond the list: by default an editable QComboBox can
    // append the typed text as a new entry on Enter. Code 0 means that no supplier is chosen,
    // which BtnAddClick refuses.
    m_cdFornecedor = i >= 0 && i < m_listaFornecedores.size() ? m_listaFornecedores[i].cdPessoa : 0;
    // A code other than 0 proves that i is a valid index, so the list is read only then.
    m_icmsFornecedor = m_cdFornecedor ? m_listaFornecedores[i].nrICMS : 0;
}

// Carries the chosen entry to the code, reference and stock boxes. A text with no entry in the
// list empties the code, so BitBtn2Click cannot add a product under a name that was merely typed.
void PaginaColeta::CbxProdutoChange()
{
    const int i = entradaDoTexto(tela.CbxProduto);
    if (i < 0 || i >= m_listaProdutos.size()) {
        tela.EdtCdProduto->clear();
        tela.EdtReferencia->clear();
        return;
    }
    const TProdutoLista& p = m_listaProdutos[i];
    tela.EdtCdProduto->setText(QString::number(p.cdProduto));
    tela.EdtReferencia->setText(p.dsReferencia);
    tela.EdtEstoque->setText(quantidade(p.nrQtdReal));
}

// Finds the product by comparing the code as text, without surrounding blanks: "7" finds product
// 7, "007" does not. An empty box is left without a message.
void PaginaColeta::EdtCdProdutoEnter()
{
    const QString codigo = tela.EdtCdProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    for (qsizetype i = 0; i < m_listaProdutos.size(); ++i)
        if (QString::number(m_listaProdutos[i].cdProduto) == codigo) {
            // Selecting the entry would otherwise run CbxProdutoChange, which looks the product up
            // again from the combo box and rewrites the code just typed. The boxes are filled from
            // the entry found instead.
            const QSignalBlocker b(tela.CbxProduto);
            tela.CbxProduto->setCurrentIndex(int(i));
            tela.EdtReferencia->setText(m_listaProdutos[i].dsReferencia);
            tela.EdtEstoque->setText(quantidade(m_listaProdutos[i].nrQtdReal));
            return;
        }
    const zv::SemEnterParaTab semEnter;
    mensagens().avisa(QStringLiteral("Produto não encontrado!"));
}

// Rewrites the box with the number as read, so what is shown is what BitBtn2Click later adds; a
// typed -3 comes back as zero. A text that is not a number throws before the box is touched.
void PaginaColeta::EdtQtdExit()
{
    double v = numero(tela.EdtQtd->text());
    if (std::round(v) < 0)
        v = 0;
    tela.EdtQtd->setText(quantidade(v));
}

void PaginaColeta::BtnAddClick()
{
    // Resolved again from the combo box as it stands, so the code and ICMS rate belong to the
    // supplier shown now.
    CbxFornecedorChange();
    if (m_cdFornecedor <= 0) {
        mensagens().avisa(QStringLiteral("Selecione um fornecedor!"));
        return;
    }
    const int n = fornecedores();
    if (n >= zv::cotacao::MaxFornecedores) {
        mensagens().avisa(QStringLiteral("Quantidade de fornecedores esgotada!"));
        return;
    }
    for (int k = 1; k <= n; ++k)
        if (CelulaGrid(tela.StringGrid2, fCodigo, k) == QString::number(m_cdFornecedor)) {
            mensagens().avisa(QStringLiteral("Este fornecedor já faz parte desta cotação!"));
            return;
        }
    DefineCelulaGrid(tela.StringGrid2, fCodigo, n + 1, QString::number(m_cdFornecedor));
    DefineCelulaGrid(tela.StringGrid2, fNome, n + 1, tela.CbxFornecedor->currentText());
    DefineCelulaGrid(tela.StringGrid2, fIcms, n + 1, dois(m_icmsFornecedor));
    adicionaColunasFornecedor(n);
    // The screen's buttons depend on whether there is a supplier, so they are updated once the row
    // is filled.
    tela.aplicaBotoes();
}

void PaginaColeta::BitBtn2Click()
{
    const QString codigo = tela.EdtCdProduto->text().trimmed();
    // Both are required because a code typed over the previous one clears the name until Enter
    // finds the product. A code that was never looked up is thus refused here.
    if (codigo.isEmpty() || tela.CbxProduto->currentText().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione um produto!"));
        return;
    }
    for (int r = 1; r < LinhasGrid(tela.StringGrid1) && !CelulaGrid(tela.StringGrid1, cCodigo, r).isEmpty(); ++r)
        if (CelulaGrid(tela.StringGrid1, cCodigo, r) == codigo) {
            mensagens().avisa(QStringLiteral("Este produto já faz parte desta cotação!"));
            return;
        }
    // Normalizes the quantity even if the box never lost focus. If it is not a number, the
    // exception leaves here before any line is added.
    EdtQtdExit();
    adicionaProduto(codigo.toInt(), tela.EdtReferencia->text(), tela.CbxProduto->currentText(), numero(tela.EdtQtd->text()));
    tela.EdtQtd->setText(QStringLiteral("0,00"));
    tela.EdtQtd->setAccessibleName(QStringLiteral("Quantd"));
    ligaNumeroAColuna(tela.EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteCotacao"), QStringLiteral("nrQtd"));
    tela.BtnAdd->setFocus();
}

// A quantity as the collection shows it: every decimal it has, at least the configured ones.
QString PaginaColeta::quantidade(double v) { return zv::casas::formataQtd(v, false); }

// A number of the grid as its column shows it: the quantity as above, a price with the configured
// price decimals (two at least), an IPI rate with two.
QString PaginaColeta::textoDaCelula(int coluna, double v)
{
    if (coluna == cQtd)
        return quantidade(v);
    if ((coluna - cPrimeiroFornecedor) % 2 == 0)
        return zv::formataNumero(v, std::max(2, zv::casas::preco()), false);
    return dois(v);
}

// Runs over Qt's own rows from 0, without the plus 1 of the cell helpers. Blank cells stay blank,
// and the try around each cell lets the remaining ones be rewritten after one that is not a
// number.
void PaginaColeta::StringGrid1Exit()
{
    for (int r = 0; r < tela.StringGrid1->rowCount(); ++r)
        for (int c = cQtd; c < tela.StringGrid1->columnCount(); ++c)
            if (QTableWidgetItem* i = tela.StringGrid1->item(r, c); i && !i->text().trimmed().isEmpty())
                try {
                    // Rewritten as read by the one reader of typed numbers; a text that is no
                    // number stays as typed.
                    i->setText(textoDaCelula(c, zv::numeroDigitado(i->text(), {})));
                } catch (const zv::Erro&) {
                }
}

void PaginaColeta::StringGrid1DblClick(int linha)
{
    // The empty line kept at the end has no code and cannot be deleted, so no question is asked
    // for it.
    if (CelulaGrid(tela.StringGrid1, cCodigo, linha).isEmpty())
        return;
    if (!mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        tela.EdtCdProduto->setFocus();
        return;
    }
    ExcluiLinhaGrid(tela.StringGrid1, linha, false);
    tela.EdtCdProduto->setFocus();
}

// A product already listed is skipped without a message, unlike in BitBtn2Click, and keeps the
// quantity and prices it has.
void PaginaColeta::importaSelecionado(const TProdutoSelecao& p)
{
    for (int r = 1; r < LinhasGrid(tela.StringGrid1) && !CelulaGrid(tela.StringGrid1, cCodigo, r).isEmpty(); ++r)
        if (CelulaGrid(tela.StringGrid1, cCodigo, r).toInt() == p.cdProduto)
            return;
    adicionaProduto(p.cdProduto, p.dsReferencia, p.nmProduto, 0);
}

void PaginaColeta::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    tela.EdtCdProduto->setText(QString::number(produto.codigo));
    // Without the blocker, setting the name would run CbxProdutoChange. That would clear the code
    // just written if the name is not in the list, or could take the code of another product of
    // the same name.
    const QSignalBlocker b(tela.CbxProduto);
    tela.CbxProduto->setCurrentText(produto.descricao);
    tela.EdtReferencia->setText(produto.referencia);
    tela.EdtEstoque->setText(dois(produto.estoque));
}

// Signals are left on here: emptying the name reaches CbxProdutoChange, which also clears the
// reference when no entry fits.
void PaginaColeta::cancelaConsulta()
{
    tela.EdtCdProduto->clear();
    tela.CbxProduto->setCurrentText(QString());
}

} // namespace zv::compras
