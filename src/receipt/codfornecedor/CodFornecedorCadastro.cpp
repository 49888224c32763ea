// The item mapping form's product registration: the output taxation chosen in the grid, its
// check, "Cadastrar" (one row), "Cadastrar todos os produtos" and the import button.
#include "receipt/codfornecedor/CadastroProdutoFornecedor.h"
#include "frame/forms/CampoNumero.h"
#include "receipt/codfornecedor/CodFornecedor.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/codfornecedor/ConsultasCodFornecedor.h"
#include "receipt/painel/PaginaItem.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"

#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/store/DAOLoja.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/ui/Mensagens.h"
#include "products/tela/RegistroProduto.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zv::recebimento {

using namespace codfornecedor;

namespace {

const QString Atencao = QStringLiteral("Atenção");

// Function-local static, so it is built on first use and a registration made during start-up does
// not depend on initialization order. It holds one importer shared by all instances of the form
// and stays empty until defineImportarNfe assigns one.
zv::recebimento::TfrmCodFornecedor::Importacao& importacaoDaNota()
{
    static zv::recebimento::TfrmCodFornecedor::Importacao f;
    return f;
}

// Blank text and the SemGtin marker, in any letter case, both count as having no barcode. The
// callers then skip the duplicate look-up, so many items without a barcode can be registered.
bool semGtinCadastro(const QString& gtin)
{
    const QString g = gtin.trimmed();
    return g.isEmpty() || g.compare(SemGtin, Qt::CaseInsensitive) == 0;
}

// The link state lives in the grid text itself: a row is unlinked while its own-code cell holds
// the NaoVinculado marker, ignoring case and outer spaces. Writing a product code there is what
// takes the row out of later registration runs.
bool livre(const QString& celula3) { return celula3.trimmed().compare(NaoVinculado, Qt::CaseInsensitive) == 0; }

// Scope guard around dialogs and the save: the destructor turns the main form's message processing
// back on at every exit, including early returns and exceptions. The guards in these methods do
// not overlap; the one in VerificarTributacaoSaida ends before SalvarProduto creates its own.
class SemEnter {
public:
    SemEnter() { TFormPrincipal::NaoProcessaMsg(); }
    ~SemEnter() { TFormPrincipal::ProcessaMsg(); }
};

QString mensagemGtin(const QString& gtin, const ProdutoComBarras& p)
{
    return QStringLiteral("O código de barras ") + gtin + QStringLiteral(" já está cadastrado no produto: ")
        + QString::number(p.cdProduto) + QLatin1Char('-') + p.nmProduto;
}

// New products need the product registry's right to insert.
bool podeCadastrar() { return VerificaPermissao(QStringLiteral("19"), QStringLiteral("N")) == QLatin1String("S"); }

} // namespace

void TfrmCodFornecedor::defineImportarNfe(Importacao f) { importacaoDaNota() = std::move(f); }

// Returns false when there is no taxation to offer. The index goes back to -1 at the end because
// adding items to an empty combo box makes the first one current, which would look like a choice
// nobody made.
bool TfrmCodFornecedor::PreencherTributacaoSaida()
{
    const QStringList lista = tributacoesSaida(db());
    cbxTributacaoSaida->clear();
    cbxTributacaoSaida->addItems(lista);
    cbxTributacaoSaida->setCurrentIndex(-1);
    return !lista.isEmpty();
}

void TfrmCodFornecedor::cbxTributacaoSaidaChange()
{
    // linha is 1-based, so rowCount() itself is still a valid row.
    if (linha < 1 || linha > SgProdutos->rowCount())
        return;
    if (cbxTributacaoSaida->currentIndex() < 0) {
        defineCelula(linha, colnf::TributacaoSaida, {});
        return;
    }
    defineCelula(linha, colnf::TributacaoSaida, cbxTributacaoSaida->currentText());
    // Choosing a taxation also replaces the row's own description with the supplier's, even if one
    // was already there.
    defineCelula(linha, colnf::DescricaoPropria, celula(linha, colnf::DescricaoFornecedor));
}

void TfrmCodFornecedor::edtMarkupExit()
{
    // Zero and negative margins are refused and the focus returns to the field; an accepted value
    // is written back through mostraNumero.
    const double valor = numeroDoCampo(edtMarkup);
    if (valor <= 0) {
        SemEnter semEnter;
        zv::mensagens().avisa(QStringLiteral("Por favor insira uma margem maior que zero."));
        edtMarkup->setFocus();
        return;
    }
    mostraNumero(edtMarkup, valor);
}

double TfrmCodFornecedor::markup() const
{
    return numeroDoCampo(edtMarkup);
}

// Works in two modes and returns true when registration may go on. With a row number, such as "3",
// only that row is tested and nothing is changed. With empty text all rows are tested, and blank
// taxations may be filled in after the user agrees.
bool TfrmCodFornecedor::VerificarTributacaoSaida(const QString& linhaTexto)
{
    SemEnter semEnter;
    const int n = SgProdutos->rowCount();
    if (!linhaTexto.isEmpty()) {
        const int l = linhaTexto.toInt();
        if (!livre(celula(l, colnf::CodProprio)) || !celula(l, colnf::TributacaoSaida).isEmpty())
            return true;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Obrigatório selecionar ICMS de venda dos produtos."), Atencao);
        return false;
    }
    // The model is the first non-empty taxation among unlinked rows. With row 1 unlinked and
    // blank, row 2 linked with A and row 3 unlinked with B, the result is B.
    QString modelo;
    for (int l = 1; l <= n && modelo.isEmpty(); ++l)
        if (livre(celula(l, colnf::CodProprio)))
            modelo = celula(l, colnf::TributacaoSaida);
    bool falta = false;
    for (int l = 1; l <= n && !falta; ++l)
        falta = livre(celula(l, colnf::CodProprio)) && celula(l, colnf::TributacaoSaida).isEmpty();
    if (!falta)
        return true;
    if (modelo.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Obrigatório selecionar ICMS de venda pelo menos um produto."),
                               Atencao);
        return false;
    }
    // Declining leaves the grid untouched and stops the whole registration.
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja atribuir ") + modelo
                                  + QStringLiteral(" para todos os produtos que estão sem o ICMS de venda?")))
        return false;
    for (int l = 1; l <= n; ++l) {
        if (livre(celula(l, colnf::CodProprio)) && celula(l, colnf::TributacaoSaida).isEmpty())
            defineCelula(l, colnf::TributacaoSaida, modelo);
        // Unlike the taxation above, an empty description is filled on linked rows too.
        if (celula(l, colnf::DescricaoPropria).isEmpty())
            defineCelula(l, colnf::DescricaoPropria, celula(l, colnf::DescricaoFornecedor));
    }
    return true;
}

void TfrmCodFornecedor::btnConsumoClick()
{
    if (linha < 1 || linha > SgProdutos->rowCount() || !livre(celula(linha, colnf::CodProprio)))
        return;
    if (!podeCadastrar())
        return;
    if (!VerificarTributacaoSaida(QString::number(linha)))
        return;
    // SalvarProduto reports success only when this is not 1, and a batch run leaves it at 1, so a
    // single registration has to reset it.
    vSalvaTodos = 0;
    const QString gtin = celula(linha, colnf::cEAN).trimmed();
    if (!semGtinCadastro(gtin)) {
        if (const auto p = produtoComCodigoBarras(db(), gtin)) {
            SemEnter semEnter;
            zv::mensagens().avisa(mensagemGtin(gtin, *p));
            return;
        }
    }
    SalvarProduto();
}

// Registers the unlinked rows in grid order. A barcode that already belongs to a product ends the
// run, and rows saved before it stay registered; a failure inside SalvarProduto is handled there
// and the loop moves on to the next row.
void TfrmCodFornecedor::btnCadastrarTodosClick()
{
    if (!podeCadastrar())
        return;
    if (!VerificarTributacaoSaida({}))
        return;
    vSalvaTodos = 1;
    Atualizar_Tot_Vinculado();
    for (int l = 1; l <= tot; ++l) {
        // The table widget counts rows from 0, while celula and linha count from 1.
        SgProdutos->setCurrentCell(l - 1, 0);
        if (!livre(celula(l, colnf::CodProprio)))
            continue;
        // SalvarProduto takes its row from linha, not from a parameter. Assigning it after the
        // cell selection makes sure row l is the one saved.
        linha = l;
        const QString gtin = celula(l, colnf::cEAN).trimmed();
        if (!semGtinCadastro(gtin)) {
            if (const auto p = produtoComCodigoBarras(db(), gtin)) {
                SemEnter semEnter;
                zv::mensagens().erro(mensagemGtin(gtin, *p));
                // The stopped row loses its choices: it cannot become a product under that barcode.
                defineCelula(l, colnf::DescricaoPropria, {});
                defineCelula(l, colnf::TributacaoSaida, {});
                return;
            }
        }
        SalvarProduto();
    }
}

// Registers the item in row linha and records the outcome in the grid. Callers check permission,
// taxation and barcode first; here only the row range is tested.
void TfrmCodFornecedor::SalvarProduto()
{
    const int l = linha;
    if (l < 1 || l > SgProdutos->rowCount())
        return;
    // The list starts at 0, so grid row 1 is element 0.
    const ItemNotaImportada item = itens().at(l - 1);
    const TEstadoLogin& login = EstadoLogin();
    OpcoesCadastroItem o;
    o.cdFornecedor = EdtcdFornecedor->text().trimmed();
    o.markup = markup();
    // Only the first two characters of the chosen text are passed on as the item type.
    o.tipoItem = CBxTpItem->currentText().left(2);
    o.tpEmpresa = login.tpEmpresa;
    o.aliquotaSimples = login.AliquotaSimples;
    o.usuario = login.codigoUsuario();
    o.hoje = QDate::currentDate();
    SemEnter semEnter;
    ResultadoCadastroItem res;
    try {
        // Read inside the try so that a failure here or in opening the connection is handled like
        // a failed registration.
        o.custoFixo = TDAOLoja::getConfiguracaoCustoFixo();
        // Without the data module the local connection serves as both arguments.
        const QSqlDatabase mestre = DModulo ? DModulo->abreConexaoWEB() : db();
        res = cadastraProdutoDoItem(db(), mestre, item, o);
    } catch (const zv::db::CopiaVencida& e) {
        // Another station linked the code since the grid was filled: no product was written, the
        // row shows the link stored.
        zv::mensagens().avisa(e.mensagem());
        const QString guardado = TCodigoFornecedor::existe(db(), o.cdFornecedor, item[colnf::Chave]);
        // If no link is found, the row returns to unlinked, its description is cleared and the
        // register button is shown again.
        defineCelula(l, colnf::CodProprio, guardado.isEmpty() ? NaoVinculado : guardado);
        defineCelula(l, colnf::DescricaoPropria, guardado.isEmpty() ? QString() : descricaoProduto(db(), guardado));
        mostraBotaoCadastrar(guardado.isEmpty());
        aposVincularTodos();
        Atualizar_Tot_Vinculado();
        return;
    } catch (const std::exception& e) {
        // The product's transaction is over (rolled back): only a link stored before or by another
        // workstation makes the row linked.
        RegistraErro(QStringLiteral("TfrmCodFornecedor.SalvarProduto"), zv::detalheDe(e));
        const QString achado = TCodigoFornecedor::existe(db(), o.cdFornecedor, item[colnf::Chave]);
        if (!achado.isEmpty()) {
            if (vSalvaTodos != 1)
                zv::mensagens().informa(QStringLiteral("Produto cadastrado e vinculado com sucesso."));
            defineCelula(l, colnf::CodProprio, achado);
            mostraBotaoCadastrar(false);
            return;
        }
        defineCelula(l, colnf::CodProprio, NaoVinculado);
        mostraBotaoCadastrar(true);
        zv::mensagens().erro(QStringLiteral("Inclusão cancelada: \r") + zv::mensagemDe(e));
        // Adds a second message when the look-up for the Diverso supplier returns 0, since the
        // user can correct that before trying again.
        if (BuscarDiverso(db()) == 0)
            zv::mensagens().erro(QStringLiteral("Por favor cadastre um fornecedor com o nome Diverso, antes de realizar este procedimento."));
        return;
    }
    if (vSalvaTodos != 1)
        zv::mensagens().informa(QStringLiteral("Produto cadastrado e vinculado com sucesso."));
    defineCelula(l, colnf::CodProprio, QString::number(res.cdProduto));
    // A description already in the row is kept; only an empty one takes the supplier's text.
    if (celula(l, colnf::DescricaoPropria).isEmpty())
        defineCelula(l, colnf::DescricaoPropria, celula(l, colnf::DescricaoFornecedor));
    mostraBotaoCadastrar(false);
    cbxTributacaoSaida->hide();
    // The receipt screen's unit list is rebuilt only if this registration created a unit. The
    // guarded pointer is null once that screen is gone.
    if (res.unidadeNova && m_entrada)
        m_entrada->pgItem->MontaUnidades();
    aposVincularTodos();
    Atualizar_Tot_Vinculado();
}

void TfrmCodFornecedor::btbtnImportarClick()
{
    // Closes the form on every way out: no importer registered, import finished, or import
    // throwing. Because the close runs in a destructor, an exception escaping from fecha would
    // terminate the program.
    struct FechaNoFim {
        TfrmCodFornecedor* form;
        ~FechaNoFim() { form->fecha(); }
    } fechaNoFim{this};
    if (!importacaoDaNota()) {
        GanchosEntrada::naoDisponivel(btbtnImportar->text());
        return;
    }
    // If the receipt screen no longer exists, nothing is transferred and the form just closes.
    if (m_entrada)
        importacaoDaNota()(*this, *m_entrada);
}

} // namespace zv::recebimento
