/*
 * Lets a user export chosen products to a file for another branch, compare such a file with the
 * local products, and import it. The general screen, the file reading and the running of long jobs
 * come from the base class; this code supplies the product texts, the comparison keys and the work
 * done for each line. Validation and import follow the same path: check the file, take a copy of
 * the keys, hand executa one function for the work and another for the ending. The two functions
 * share their counters and log through shared pointers.
 */
#include "products/filiais/CriarArquivosImportacao.h"

#include "domain/filiais/ArquivoTroca.h"

#include "platform/core/Erro.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace zv::cadprodutos::filiais {

namespace {

// The right of the product exchange: export views, import includes and alters.
const QString TagTroca = QStringLiteral("19");

// Any answer other than exactly "S" counts as a denial.
bool permite(const QString& modo) { return VerificaPermissao(TagTroca, modo) == QLatin1String("S"); }

// A free function, since the texts are an argument of the base constructor and are needed before
// this object's own members exist.
TTrocaFiliais::Textos textosProdutos()
{
    TTrocaFiliais::Textos t;
    t.caption = QStringLiteral("Exportação/Importação de produtos entre Filiais");
    t.nomeLista = QStringLiteral("chklstbxProdutos");
    t.rotuloPeriodo = QStringLiteral("Produtos alterados/criados no periodo");
    t.tiposPesquisa = {QStringLiteral("Código"),     QStringLiteral("Descrição"),  QStringLiteral("Grupo"),
                       QStringLiteral("SubGrupo"),   QStringLiteral("Fornecedor"), QStringLiteral("Fabricante")};
    t.tipoInicial = 1;
    t.abreNaImportacao = true;
    t.exportar = QStringLiteral("&Exportar Produtos");
    t.importar = QStringLiteral("&Importar Produtos");
    return t;
}

} // namespace

TfrmCriarArquivosImportacao::TfrmCriarArquivosImportacao(QWidget* parent)
    : TTrocaFiliais(textosProdutos(), parent)
{
    setObjectName(QStringLiteral("frmCriarArquivosImportacao"));
    // The same list the base class holds under another name, not a second widget.
    chklstbxProdutos = lista;

    const QStringList codigoDescricao = {QStringLiteral("Código"), QStringLiteral("Descrição")};
    const QStringList codigoNomeCnpj = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CNPJ")};
    // Builds one option group inside gbParametros and selects its starting item. Groups are added
    // to the layout in the order of the calls below.
    auto grupo = [this](const char* nome, const char* titulo, const QStringList& itens, int inicial) {
        auto* g = new TGrupoOpcoes(QLatin1String(nome), QString::fromUtf8(titulo), itens, gbParametros, Qt::Vertical);
        g->setItemIndex(inicial);
        layoutParametros->addWidget(g);
        return g;
    };
    rgProduto = grupo("rgProduto", "Produto",
                      {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Referência")}, 0);
    rgGrupo = grupo("rgGrupo", "Grupo", codigoDescricao, 1);
    rgSubGrupo = grupo("rgSubGrupo", "SubGrupo", codigoDescricao, 1);
    // The last argument is a zero-based index into the items, so 2 starts on CNPJ here, while the
    // 1 of the groups above starts on Descrição.
    rgFornecedor = grupo("rgFornecedor", "Fornecedor", codigoNomeCnpj, 2);
    rgFabricante = grupo("rgFabricante", "Fabricante", codigoNomeCnpj, 2);
    rgNCM = grupo("rgNCM", "NCM", codigoDescricao, 0);

    sgProduto = criaGrade(QStringLiteral("sgProduto"), QStringLiteral("Produto"), true);
    sgGrupo = criaGrade(QStringLiteral("sgGrupo"), QStringLiteral("Grupo"), true);
    sgSubGrupo = criaGrade(QStringLiteral("sgSubGrupo"), QStringLiteral("SubGrupo"), true);
    sgFornecedor = criaGrade(QStringLiteral("sgFornecedor"), QStringLiteral("Fornecedor"), true);
    sgFabricante = criaGrade(QStringLiteral("sgFabricante"), QStringLiteral("Fabricante"), true);
    sgNCM = criaGrade(QStringLiteral("sgNCM"), QStringLiteral("NCM"), true);

}

// Takes a snapshot of the selected keys as item indexes. Reordering the items in the constructor
// changes what each index means to the comparison and the import.
ChavesComparacao TfrmCriarArquivosImportacao::chaves() const
{
    ChavesComparacao c;
    c.produto = rgProduto->ItemIndex();
    c.grupo = rgGrupo->ItemIndex();
    c.subGrupo = rgSubGrupo->ItemIndex();
    c.fornecedor = rgFornecedor->ItemIndex();
    c.fabricante = rgFabricante->ItemIndex();
    c.ncm = rgNCM->ItemIndex();
    return c;
}

void TfrmCriarArquivosImportacao::pesquisar()
{
    // The empty list goes in before the search, so a search that throws does not leave the earlier
    // results waiting to be exported.
    preencheLista({});
    // The combo index is cast straight to the enumeration, so the order of tiposPesquisa and the
    // order of PesquisaProduto must change together.
    preencheLista(filiais::pesquisarProdutos(static_cast<PesquisaProduto>(cbxTipoPesquisa->currentIndex()),
                                             edtPesquisa->text(), dtIni->date(), dtFim->date()));
}

void TfrmCriarArquivosImportacao::btnExportarClick()
{
    if (!permite(QStringLiteral("V")))
        return;
    exportaMarcados(
        [](int codigo) -> std::optional<QByteArray> {
            // An empty result marks the code as not found, which is what the message passed below
            // reports; the other products are still turned into JSON.
            const std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(codigo, false);
            if (!produto)
                return std::nullopt;
            return produtoParaJson(*produto);
        },
        QStringLiteral("Produtos não encontrados, que não foram exportados: "));
}

void TfrmCriarArquivosImportacao::btnValidarComparacaoClick()
{
    const QString caminho = edtCaminhoArquivo->text();
    if (!arquivoValido(caminho))
        return;
    // Import is disabled before the old comparison is wiped from the grids.
    btnImportar->setEnabled(false);
    QTableWidget* const grades[] = {sgProduto, sgGrupo, sgSubGrupo, sgFornecedor, sgFabricante, sgNCM};
    for (QTableWidget* g : grades)
        limpaGrade(g);
    // Shared by the work function, which counts, and the ending function, which reads the count. A
    // local variable captured by reference could be gone by the time they run.
    auto linhasLidas = std::make_shared<int>(0);

    // The path and the keys are captured by value, so editing the screen during the run does not
    // change them. Inside the function, chaves names the captured copy and no longer the method.
    executa(QStringLiteral("Validando..."), btnValidarComparacao,
            [this, caminho, chaves = chaves(), linhasLidas](TExecucaoTroca& execucao) {
                const QList<QByteArray> linhas = linhasArquivo(caminho);
                execucao.defineMaximo(static_cast<int>(linhas.size()));
                TComparacaoProdutos comparacao(chaves);
                for (const QByteArray& linha : linhas) {
                    // One line can yield several rows for different grids. Nothing is caught here,
                    // so an exception from the conversion or the comparison leaves the loop and
                    // later lines are not compared.
                    const QList<TComparacaoProdutos::Linha> novas = comparacao.compara(produtoDeJson(linha));
                    // Widgets are touched only through naTela, and novas is copied into the
                    // function so that it does not depend on the loop variable.
                    execucao.naTela([this, novas] {
                        QTableWidget* const grades[] = {sgProduto, sgGrupo, sgSubGrupo, sgFornecedor, sgFabricante, sgNCM};
                        // n.grade is a position in the array above: 0 is the product grid, 3 the
                        // supplier grid, 5 the NCM grid. The array order must follow the numbering
                        // used by TComparacaoProdutos.
                        for (const auto& n : novas)
                            adicionaLinha(grades[n.grade], n.arquivo, n.local);
                    });
                    ++*linhasLidas;
                    execucao.avanca();
                }
            },
            [linhasLidas](bool ok) {
                if (!ok)
                    return;
                if (*linhasLidas > 0)
                    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso."));
                else
                    zv::mensagens().informa(QStringLiteral("Nenhum produto encontrado para validação."));
            });
}

// Needs both the include and the alter right, since one file may bring new products as well as
// changes to existing ones.
void TfrmCriarArquivosImportacao::btnImportarClick()
{
    // The rights come first: a denial starts nothing.
    if (!permite(QStringLiteral("N")) || !permite(QStringLiteral("A")))
        return;
    const QString caminho = edtCaminhoArquivo->text();
    if (!arquivoValido(caminho))
        return;
    // Holds what importarProduto returns for each line, so the ending function can write it out
    // and look for failures.
    auto log = std::make_shared<QStringList>();
    auto linhasLidas = std::make_shared<int>(0);

    executa(QStringLiteral("Importando..."), btnImportar,
            [caminho, chaves = chaves(), log, linhasLidas](TExecucaoTroca& execucao) {
                const QList<QByteArray> linhas = linhasArquivo(caminho);
                execucao.defineMaximo(static_cast<int>(linhas.size()));
                for (const QByteArray& linha : linhas) {
                    ++*linhasLidas;
                    *log << importarProduto(produtoDeJson(linha), chaves);
                    execucao.avanca();
                }
                // An empty file is reported here; the ending function then finds a count of 0 and
                // stays silent, so the user sees one message.
                if (linhas.isEmpty())
                    execucao.naTela([] { zv::mensagens().informa(QStringLiteral("Nenhum produto encontrado para importação.")); });
            },
            [log, linhasLidas](bool ok) {
                // Written before the result is checked, so a run that stops halfway still leaves a
                // log of the lines already handled.
                gravaLogImportacao(*log);
                if (!ok || *linhasLidas == 0)
                    return;
                // Failure is recognised by the text "Erro" in a log entry, with case respected.
                // Rewording the entries of importarProduto without that word would turn this
                // warning into a success message.
                const bool falhou = std::any_of(log->cbegin(), log->cend(),
                                                [](const QString& l) { return l.contains(QLatin1String("Erro")); });
                if (falhou)
                    zv::mensagens().avisa(QStringLiteral("Alguns produtos não foram importados. Consulte o arquivo de log para mais informações"));
                else
                    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso."));
            });
}

} // namespace zv::cadprodutos::filiais

#include "moc_CriarArquivosImportacao.cpp"
