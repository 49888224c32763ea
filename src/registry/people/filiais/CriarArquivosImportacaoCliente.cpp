/*
 * Lets the user pick customers and write them to an exchange file, or read such a file, compare it
 * with the local customers and import it. The base screen supplies the shared widgets and executa,
 * which takes the work and a closing function that is told how the work ended; this class supplies
 * the customer steps. Comparison and import use the same chosen key to find the local customer.
 * Widgets are read before the work starts, and what the work and the closing function share sits
 * in shared pointers.
 */
#include "people/filiais/CriarArquivosImportacaoCliente.h"

#include "domain/filiais/ArquivoTroca.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/pessoas/Cliente.h"
#include "frame/session/EstadoLogin.h"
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

namespace zv::cadastros::filiais {

namespace {

// Right of the customer registry: export views, import includes and alters.
const QString TagClientes = QStringLiteral("11");

TTrocaFiliais::Textos textosClientes()
{
    TTrocaFiliais::Textos t;
    t.caption = QStringLiteral("Exportação/Importação de clientes entre Filiais");
    t.nomeLista = QStringLiteral("chklstbxClientes");
    t.rotuloPeriodo = QStringLiteral("Clientes alterados/criados no periodo");
    // pesquisar casts the position of these captions to PesquisaCliente, so reordering them
    // changes which column is searched; tipoInicial 1 is "Nome".
    t.tiposPesquisa = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("CNPJ")};
    t.tipoInicial = 1;
    t.exportar = QStringLiteral("&Exportar Clientes");
    t.importar = QStringLiteral("&Importar Clientes");
    return t;
}

} // namespace

TfrmCriarArquivosImportacaoCliente::TfrmCriarArquivosImportacaoCliente(QWidget* parent)
    : TTrocaFiliais(textosClientes(), parent), listaCliente(std::make_shared<ComparacaoClientes>())
{
    setObjectName(QStringLiteral("TfrmCriarArquivosImportacaoCliente"));
    chklstbxClientes = lista;
    rgProduto = new TGrupoOpcoes(QStringLiteral("rgProduto"), QStringLiteral("Cliente"),
                                 {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF / CNPJ")},
                                 gbParametros);
    rgProduto->setItemIndex(0);
    layoutParametros->addWidget(rgProduto);
    layoutParametros->addStretch();
    sgCliente = criaGrade(QStringLiteral("sgCliente"), QStringLiteral("Cliente"), false);

}

ChaveCliente TfrmCriarArquivosImportacaoCliente::chaveEscolhida() const
{
    // With no option chosen the index is neither 1 nor 2, so customers are matched by code.
    switch (rgProduto->ItemIndex()) {
    case 1: return ChaveCliente::Nome;
    case 2: return ChaveCliente::CPF_CNPJ;
    default: return ChaveCliente::Codigo;
    }
}

void TfrmCriarArquivosImportacaoCliente::pesquisar()
{
    // A combo with nothing selected gives -1, which qBound turns into 0, so the cast gets no value
    // outside 0 to 3.
    const auto tipo = static_cast<PesquisaCliente>(qBound(0, cbxTipoPesquisa->currentIndex(), 3));
    QList<QPair<int, QString>> itens;
    for (const ClienteListado& c :
         filiais::pesquisarClientes(tipo, edtPesquisa->text(), dtIni->date(), dtFim->date()))
        itens.append({c.codigo, c.nome});
    preencheLista(itens);
}

void TfrmCriarArquivosImportacaoCliente::btnExportarClick()
{
    if (VerificaPermissao(TagClientes, QStringLiteral("V")) != QLatin1String("S"))
        return;
    exportaMarcados([](int codigo) { return linhaCliente(codigo); },
                    QStringLiteral("Os clientes a seguir não foram encontrados e não foram exportados: "));
}

void TfrmCriarArquivosImportacaoCliente::btnValidarComparacaoClick()
{
    const QString caminho = edtCaminhoArquivo->text();
    if (!arquivoValido(caminho))
        return;
    btnImportar->setEnabled(false);
    limpaGrade(sgCliente);
    // Codes kept from an earlier run would make compara skip those customers and leave them out of
    // the grid just emptied.
    listaCliente->limpa();
    const ChaveCliente chave = chaveEscolhida();
    auto lidas = std::make_shared<int>(0);
    executa(
        QStringLiteral("Validando..."), btnValidarComparacao,
        [this, caminho, chave, lidas, comparacao = listaCliente](TExecucaoTroca& execucao) {
            const QList<QByteArray> linhas = linhasArquivo(caminho);
            execucao.defineMaximo(linhas.size());
            for (const QByteArray& linha : linhas) {
                const TCliente cliente = clienteDeJson(linha);
                // compara answers nothing for a code already seen in this run. The row is copied
                // into the closure because l ends with this pass of the loop, and the grid is
                // filled through naTela, not by the work directly.
                if (const auto l = comparacao->compara(cliente, chave))
                    execucao.naTela([this, l = *l] { adicionaLinha(sgCliente, l.arquivo, l.local); });
                // Counts lines, not grid rows: three lines of which two share a code give 3 here
                // and two rows in the grid.
                ++*lidas;
                execucao.avanca();
            }
        },
        [lidas](bool ok) {
            if (!ok)
                return;
            zv::mensagens().informa(*lidas > 0 ? QStringLiteral("Operação realizada com sucesso.")
                                               : QStringLiteral("Nenhum cliente encontrado para validação."));
        });
}

void TfrmCriarArquivosImportacaoCliente::btnImportarClick()
{
    const QString caminho = edtCaminhoArquivo->text();
    if (!arquivoValido(caminho))
        return;
    // Both rights are asked before the file is read, since one file can hold customers to insert
    // and customers to alter.
    if (VerificaPermissao(TagClientes, QStringLiteral("N")) != QLatin1String("S")
        || VerificaPermissao(TagClientes, QStringLiteral("A")) != QLatin1String("S"))
        return;
    const ChaveCliente chave = chaveEscolhida();
    const DestinoClientesImportados destino = DestinoClientesImportados::configurado();
    const int usuario = EstadoLogin().codigoUsuario();
    struct Execucao {
        int lidas = 0;
        bool iniciada = false; // the settings were checked: the log is rewritten
        QStringList log;
    };
    auto estado = std::make_shared<Execucao>();
    executa(
        QStringLiteral("Importando..."), btnImportar,
        [caminho, chave, destino, usuario, estado](TExecucaoTroca& execucao) {
            const QList<QByteArray> linhas = linhasArquivo(caminho);
            execucao.defineMaximo(linhas.size());
            // A region or salesman that does not exist stops the import before anything is written.
            if (!linhas.isEmpty())
                destino.verifica();
            // Set after verifica, so when that throws the earlier log is left as it was. An empty
            // file skips the check and ends with the "Nenhum cliente" message instead of a
            // settings error.
            estado->iniciada = true;
            for (const QByteArray& linha : linhas) {
                const TCliente cliente = clienteDeJson(linha);
                ++estado->lidas;
                // A failed save comes back as an "Erro ao ..." line, not as an exception, so the
                // loop goes on to the next customer.
                estado->log.append(importarCliente(cliente, chave, destino, usuario));
                execucao.avanca();
            }
        },
        [estado](bool ok) {
            if (ok && estado->lidas == 0)
                zv::mensagens().informa(QStringLiteral("Nenhum cliente encontrado para importação."));
            // Comes before the test of ok below, so an import that breaks off at the fifth
            // customer still leaves the log lines of the first four.
            if (estado->iniciada)
                gravaLogImportacao(estado->log);
            if (!ok || estado->lidas == 0)
                return;
            const bool falhas = std::any_of(estado->log.cbegin(), estado->log.cend(),
                                            [](const QString& l) { return l.contains(QLatin1String("Erro")); });
            if (falhas)
                zv::mensagens().avisa(
                    QStringLiteral("Alguns clientes não foram importados. Consulte o arquivo de log para mais informações"));
            else
                zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso."));
        });
}

} // namespace zv::cadastros::filiais

#include "moc_CriarArquivosImportacaoCliente.cpp"
