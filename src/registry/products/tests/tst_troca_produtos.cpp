// Products exchanged between branches: search, export file, comparison grids and import.
#include "EstacoesNaFila.h"
#include "TesteMenuProdutos.h"

#include "domain/filiais/ArquivoTroca.h"
#include "products/filiais/CriarArquivosImportacao.h"
#include "products/filiais/TrocaProdutos.h"

#include "frame/data/Conexoes.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace zv::teste;
using zv::cadprodutos::filiais::MarcaInclusao;
using zv::cadprodutos::filiais::TfrmCriarArquivosImportacao;
using zv::cadprodutos::filiais::TTrocaFiliais;
namespace filiais = zv::cadprodutos::filiais;

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dados(const QString& nome)
{
    return QDir(QStringLiteral(ZV_DADOS_TESTE)).filePath(nome);
}

} // namespace

// Branch A's registry: three products of two groups, subgroups and NCMs, one supplier and one maker
// (companies with their CNPJ), a tax rate; every value and date fixed.
class TrocaProdutos : public TesteMenuProdutos {
protected:
    void SetUp() override
    {
        TesteMenuProdutos::SetUp();
        // The temporary folder of the export's working file, to see that nothing stays there.
        ASSERT_TRUE(m_temp.isValid());
        m_tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        sql("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao, vlAliquotaReduzida) VALUES ('T1', 'T', 18, 0, 0)");
        sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1), "
            "('LT', 'LITRO', 0, 2)");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'MERCEARIA'), (2, 'BEBIDAS')");
        sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (1, 'CAFES', 1), (2, 'SUCOS', 2)");
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao) VALUES (1, '09012100', 'CAFE TORRADO'), "
            "(2, '20096100', 'SUCO DE UVA')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
            "(11, 'INDÚSTRIA PILÃO', 'F', 'S', 'J'), (12, 'DISTRIBUIDORA SUL', 'F', 'S', 'J')");
        sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (11, '44555666000199'), (12, '11222333000181')");
        sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (11, 'S'), (12, 'N')");
        produto(101, "CAFÉ PILÃO 500G", 1, 1, 1, "UN", "REF-101");
        produto(102, "CAFÉ EXTRA FORTE 250G", 1, 1, 1, "UN", "REF-102");
        produto(103, "SUCO DE UVA 1L", 2, 2, 2, "LT", "REF-103");
    }
    void TearDown() override
    {
        m_resposta.reset();
        if (m_tmpAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpAnterior);
        TesteMenuProdutos::TearDown();
    }

    void sql(const char* comando, zv::db::Parametros p = {}) { zv::db::executa(db(), QString::fromUtf8(comando), p); }
    QStringList coluna(const char* consulta)
    {
        zv::db::Consulta q(db(), QString::fromUtf8(consulta));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }

    void produto(int cd, const char* nome, int grupo, int subGrupo, int ncm, const char* unidade, const char* referencia,
                 const QDate& cadastro = QDate(2026, 3, 16))
    {
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsTIPO_ITEM, cdGrupo, cdSubGrupo, "
                                       "cdPessoa, cdPessoa_1, dsUnidade, dsReferencia, cdClassificacaoFiscal, dsCodTributacao, "
                                       "dsSituacaoTributaria, vlPreco, vlAtacado, vlCompra, nrQtdReal, nrQtdContab, dtCadastro, "
                                       "dtAlteracao) VALUES (:cd, :nome, 'S', '00', :g, :s, 12, 11, :u, :ref, :ncm, 'T1', '000', "
                                       ":preco, 0, 5.5, 7, 7, :dt, :dt2)"),
                        {{"cd", cd}, {"nome", QString::fromUtf8(nome)}, {"g", grupo}, {"s", subGrupo}, {"u", QString::fromUtf8(unidade)},
                         {"ref", QString::fromUtf8(referencia)}, {"ncm", ncm}, {"preco", 9.9 + cd - 100}, {"dt", cadastro},
                         {"dt2", cadastro}});
        zv::db::executa(db(), QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao, vlPreco, vlAtacado) VALUES (:cd, 'N', 0, 0)"),
                        {{"cd", cd}});
    }

    // The branch B of the check: the exported products and their unit, group, subgroup, NCM and
    // tax rate rows are gone; the supplier and the maker stay.
    void apagaOsExportados()
    {
        sql("DELETE FROM ItePromocao");
        sql("DELETE FROM Produto");
        sql("DELETE FROM Unidade");
        sql("DELETE FROM SubGrupo");
        sql("DELETE FROM Grupo");
        sql("DELETE FROM ClFiscal");
        sql("DELETE FROM Aliquotas");
    }

    TfrmCriarArquivosImportacao* abre()
    {
        permite(19, QStringLiteral("NAV"));
        auto* t = abrePeloMenu<TfrmCriarArquivosImportacao>(QStringLiteral("miGeraArquivo"));
        return t;
    }

    // Answers the next file dialog named `nome` with `caminho`; an empty path cancels it.
    void respondeDialogo(const QString& nome, const QString& caminho)
    {
        m_resposta = std::make_unique<QTimer>();
        m_resposta->setInterval(5);
        QTimer* timer = m_resposta.get();
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, nome, caminho] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != nome)
                return;
            if (caminho.isEmpty()) {
                static_cast<QDialog*>(d)->reject();
            } else {
                // selectFile leaves the name box alone while it has the focus: type the name.
                if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nome->setText(caminho);
                else
                    d->selectFile(caminho);
                static_cast<QDialog*>(d)->accept();
            }
            // A dialog whose view was not ready yet refuses the name: answer it again next tick.
            if (d->isVisible())
                return;
            timer->stop();
            ++m_dialogos;
        });
        timer->start();
    }

    // Counts the ends of the screen's operations.
    struct Fins {
        int n = 0;
        QMetaObject::Connection c;
        explicit Fins(TTrocaFiliais* t) { c = QObject::connect(t, &TTrocaFiliais::operacaoTerminada, [this] { ++n; }); }
        ~Fins() { QObject::disconnect(c); }
        // Lets events run until an operation has ended (a safety limit only, never a speed goal).
        bool espera()
        {
            const QDeadlineTimer limite(120000);
            while (n == 0 && !limite.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return n > 0;
        }
    };

    // Presses a button and waits until the operation it started has ended.
    void executaAteOFim(TfrmCriarArquivosImportacao* t, const char* botao)
    {
        Fins fim(t);
        clica(acha<QPushButton>(t, QString::fromLatin1(botao)));
        ASSERT_TRUE(fim.espera()) << botao;
        processa();
    }

    void pesquisaEMarca(TfrmCriarArquivosImportacao* t, const QList<int>& linhas)
    {
        t->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
        clica(acha<QPushButton>(t, QStringLiteral("Button1")));
        auto* lista = acha<QListWidget>(t, QStringLiteral("chklstbxProdutos"));
        for (int i : linhas)
            lista->item(i)->setCheckState(Qt::Checked);
    }

    static QStringList linhasDe(QTableWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 0)->text() + QStringLiteral(" | ") + g->item(i, 1)->text();
        return r;
    }

    QString logImportacao() { return QString::fromUtf8(conteudo(zv::pastas::arquivo(filiais::NomeLogImportacao))); }

    QTemporaryDir m_temp;
    QTemporaryDir m_saida;
    QByteArray m_tmpAnterior;
    std::unique_ptr<QTimer> m_resposta;
    int m_dialogos = 0;
};

// The check of the exchange: branch A exports three products into a file equal to the golden one;
// branch B compares it (new registrations marked in red) and imports the products with their
// units, groups, subgroups, NCMs and tax rate, writing the import log.
TEST_F(TrocaProdutos, ExportaTresProdutosEAOutraFilialImporta)
{
    mostraJanela();
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    auto* paginas = acha<QTabWidget>(t, QStringLiteral("PageControl1"));
    EXPECT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("tsImportar"));
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Exportação/Importação de produtos entre Filiais"));

    // Export (the chosen name carries ".txt" twice).
    pesquisaEMarca(t, {0, 1, 2});
    EXPECT_FALSE(acha<QPushButton>(t, QStringLiteral("btnImportar"))->isEnabled());
    const QString destino = QDir(m_saida.path()).filePath(QStringLiteral("filial.txt"));
    respondeDialogo(QStringLiteral("SaveDialog1"), destino + QStringLiteral(".txt"));
    executaAteOFim(t, "btnExportar");
    EXPECT_EQ(m_dialogos, 1);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
    const QByteArray exportado = conteudo(destino);
    const QByteArray dourado = conteudo(dados(QStringLiteral("troca_exportacao_filial_a.txt")));
    if (exportado != dourado) {
        // The file as exported, beside the pictures, to compare by eye.
        QDir().mkpath(pastaFotos());
        QFile f(QDir(pastaFotos()).filePath(QStringLiteral("troca_exportacao_filial_a.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(exportado);
    }
    EXPECT_FALSE(dourado.isEmpty());
    EXPECT_EQ(exportado, dourado);
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral(".txt")));
    EXPECT_TRUE(QDir(m_temp.path()).isEmpty()) << "arquivo de trabalho deixado para trás";
    EXPECT_FALSE(QFile::exists(zv::pastas::arquivo(QStringLiteral("arquivoimportacaoVORN.txt"))));
    foto(t, QStringLiteral("troca_produtos_exportar.png"));

    // Branch B.
    apagaOsExportados();
    paginas->setCurrentWidget(acha(t, QStringLiteral("tsImportar")));
    respondeDialogo(QStringLiteral("OpenDialog1"), destino);
    clica(acha<QPushButton>(t, QStringLiteral("spdbtnLocalizarArquivo")));
    EXPECT_EQ(QDir::fromNativeSeparators(acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->text()), destino);
    executaAteOFim(t, "btnValidarComparacao");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    const QString novo = QStringLiteral(" | ") + MarcaInclusao;
    EXPECT_EQ(linhasDe(acha<QTableWidget>(t, QStringLiteral("sgProduto"))),
              (QStringList{QStringLiteral("101 - CAFÉ PILÃO 500G") + novo, QStringLiteral("102 - CAFÉ EXTRA FORTE 250G") + novo,
                           QStringLiteral("103 - SUCO DE UVA 1L") + novo}));
    EXPECT_EQ(linhasDe(acha<QTableWidget>(t, QStringLiteral("sgGrupo"))),
              (QStringList{QStringLiteral("1 - MERCEARIA") + novo, QStringLiteral("2 - BEBIDAS") + novo}));
    EXPECT_EQ(linhasDe(acha<QTableWidget>(t, QStringLiteral("sgSubGrupo"))),
              (QStringList{QStringLiteral("1 - CAFES") + novo, QStringLiteral("2 - SUCOS") + novo}));
    EXPECT_EQ(linhasDe(acha<QTableWidget>(t, QStringLiteral("sgFornecedor"))),
              QStringList{QStringLiteral("12 - DISTRIBUIDORA SUL | 12 - DISTRIBUIDORA SUL")});
    EXPECT_EQ(linhasDe(acha<QTableWidget>(t, QStringLiteral("sgFabricante"))),
              QStringList{QStringLiteral("11 - INDÚSTRIA PILÃO | 11 - INDÚSTRIA PILÃO")});
    EXPECT_EQ(linhasDe(acha<QTableWidget>(t, QStringLiteral("sgNCM"))),
              (QStringList{QStringLiteral("1 - 09012100") + novo, QStringLiteral("2 - 20096100") + novo}));
    auto* sgProduto = acha<QTableWidget>(t, QStringLiteral("sgProduto"));
    EXPECT_EQ(sgProduto->item(0, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(acha<QTableWidget>(t, QStringLiteral("sgFornecedor"))->item(0, 1)->foreground().color(), QColor(Qt::red));
    foto(t, QStringLiteral("troca_produtos_importar.png"));

    // Import.
    mensagens().limpa();
    executaAteOFim(t, "btnImportar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    EXPECT_EQ(logImportacao(), QStringLiteral("Produto 101 - CAFÉ PILÃO 500G inserido com sucesso.\r\n"
                                              "Produto 102 - CAFÉ EXTRA FORTE 250G inserido com sucesso.\r\n"
                                              "Produto 103 - SUCO DE UVA 1L inserido com sucesso.\r\n"));
    EXPECT_EQ(coluna("SELECT CAST(P.cdProduto AS VARCHAR(10)) || ' ' || P.dsUnidade || ' ' || G.nmGrupo || ' ' || "
                     "S.nmSubGrupo || ' ' || C.cdClassificacao || ' ' || P.dsCodTributacao "
                     "FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                     "INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo AND S.cdGrupo = P.cdGrupo "
                     "INNER JOIN ClFiscal C ON C.cdCodigo = P.cdClassificacaoFiscal ORDER BY P.cdProduto"),
              (QStringList{QStringLiteral("101 UN MERCEARIA CAFES 09012100 T1"), QStringLiteral("102 UN MERCEARIA CAFES 09012100 T1"),
                           QStringLiteral("103 LT BEBIDAS SUCOS 20096100 T1")}));
    // Stock starts at nothing at the importing branch.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM Produto WHERE nrQtdReal = 0 AND nrQtdContab = 0"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(coluna("SELECT dsUnidade FROM Unidade ORDER BY dsUnidade"), (QStringList{QStringLiteral("LT"), QStringLiteral("UN")}));
    EXPECT_EQ(coluna("SELECT cdPessoa FROM Fornecedor ORDER BY cdPessoa"), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));

    // The same file again finds every product by its code and updates it.
    mensagens().limpa();
    executaAteOFim(t, "btnImportar");
    EXPECT_EQ(logImportacao(), QStringLiteral("Produto 101 - CAFÉ PILÃO 500G alterado com sucesso.\r\n"
                                              "Produto 102 - CAFÉ EXTRA FORTE 250G alterado com sucesso.\r\n"
                                              "Produto 103 - SUCO DE UVA 1L alterado com sucesso.\r\n"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM Grupo"), QStringList{QStringLiteral("2")});
}

TEST_F(TrocaProdutos, DestinoDaExportacaoPerdeCadaTxtDoNome)
{
    const struct {
        const char* escolhido;
        const char* destino;
    } casos[] = {
        {"lista.txt.txt", "lista.txt"},
        {"lista", "lista.txt"},
        {"lista.txt", "lista.txt"},
        {"/dados/lista.txt.bak.txt", "/dados/lista.bak.txt"},
        {"/dados.txt/filial", "/dados.txt/filial.txt"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TTrocaFiliais::destinoExportacao(QString::fromUtf8(c.escolhido)), QString::fromUtf8(c.destino)) << c.escolhido;
}

// Nothing ticked: the message and no dialog. A cancelled dialog copies nothing, and a ticked product
// the loader does not find is left out of the file and named at the end.
TEST_F(TrocaProdutos, ExportacaoSemMarcadosCanceladaOuComProdutoNaoEncontrado)
{
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    pesquisaEMarca(t, {});
    respondeDialogo(QStringLiteral("SaveDialog1"), {});
    executaAteOFim(t, "btnExportar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nenhum produto encontrado para exportação.")});
    EXPECT_EQ(m_dialogos, 0);

    mensagens().limpa();
    pesquisaEMarca(t, {0});
    executaAteOFim(t, "btnExportar");
    EXPECT_EQ(m_dialogos, 1);
    EXPECT_TRUE(QDir(m_saida.path()).isEmpty());
    // A cancel used to copy to ".txt" in the current folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral(".txt")));
    EXPECT_TRUE(QDir(m_temp.path()).isEmpty());

    // 102 loses its promotion row: the product loader no longer finds it.
    sql("DELETE FROM ItePromocao WHERE cdProduto = 102");
    mensagens().limpa();
    pesquisaEMarca(t, {0, 1, 2});
    const QString destino = QDir(m_saida.path()).filePath(QStringLiteral("lista.txt"));
    respondeDialogo(QStringLiteral("SaveDialog1"), destino);
    executaAteOFim(t, "btnExportar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produtos não encontrados, que não foram exportados: 102.")});
    const QList<QByteArray> linhas = TTrocaFiliais::linhasArquivo(destino);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(filiais::produtoDeJson(linhas[0]).cdProduto(), 101);
    EXPECT_EQ(filiais::produtoDeJson(linhas[1]).cdProduto(), 103);
    EXPECT_FALSE(conteudo(destino).contains("null\r\n"));
}

// A product that cannot be saved is logged and the others are imported; the run ends with the
// warning. A new subgroup goes under the importing branch's group matched by name.
TEST_F(TrocaProdutos, ImportacaoRegistraAFalhaEPoeOSubgrupoSobOGrupoLocal)
{
    auto produtoDoArquivo = [](int cd, const QString& nome) {
        TDOMProduto p(cd, nome);
        p.setdsAtivo(true);
        TUnidade u;
        u.setunidade(QStringLiteral("UN"));
        p.setunidade(u);
        p.setGrupo(TGrupo(7, QStringLiteral("BEBIDAS"), false));
        TSubgrupo s(9, QStringLiteral("NECTARES"));
        s.setcdGrupo(7);
        p.setSubgrupo(s);
        TAliquota a;
        a.setdsCodTributacao(QStringLiteral("T1"));
        p.setaliquota(a);
        p.setdsSituacaoTributaria(QStringLiteral("T1"));
        p.setcst(QStringLiteral("000"));
        return p;
    };
    const QString caminho = QDir(m_saida.path()).filePath(QStringLiteral("b.txt"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(filiais::produtoParaJson(produtoDoArquivo(201, QStringLiteral("NÉCTAR DE PÊSSEGO"))) + "\r\n");
        // Longer than the 40 characters of a product name: its insert fails.
        f.write(filiais::produtoParaJson(produtoDoArquivo(202, QString(45, QLatin1Char('X')))) + "\r\n");
        f.write(filiais::produtoParaJson(produtoDoArquivo(203, QStringLiteral("NÉCTAR DE MANGA"))) + "\r\n");
    }
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->setText(caminho);
    executaAteOFim(t, "btnImportar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Alguns produtos não foram importados. Consulte o arquivo de log para mais informações")});
    EXPECT_EQ(logImportacao(), QStringLiteral("Produto 201 - NÉCTAR DE PÊSSEGO inserido com sucesso.\r\n"
                                              "Erro ao salvar o produto 202 - %1.\r\n"
                                              "Produto 203 - NÉCTAR DE MANGA inserido com sucesso.\r\n")
                                   .arg(QString(45, QLatin1Char('X'))));
    EXPECT_EQ(coluna("SELECT CAST(P.cdProduto AS VARCHAR(10)) || ' ' || CAST(P.cdGrupo AS VARCHAR(10)) || ' ' || "
                     "S.nmSubGrupo || ' ' || CAST(S.cdGrupo AS VARCHAR(10)) FROM Produto P "
                     "INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo WHERE P.cdProduto > 200 ORDER BY P.cdProduto"),
              (QStringList{QStringLiteral("201 2 NECTARES 2"), QStringLiteral("203 2 NECTARES 2")}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM SubGrupo WHERE nmSubGrupo = 'NECTARES'"), QStringList{QStringLiteral("1")});
}

// Export asks right 19 "V", the import 19 "N" and "A", before anything starts.
TEST_F(TrocaProdutos, DireitosDaExportacaoEDaImportacao)
{
    const struct {
        const char* modos;
        const char* botao;
    } casos[] = {{"NA", "btnExportar"}, {"AV", "btnImportar"}, {"NV", "btnImportar"}};
    const QString caminho = QDir(m_saida.path()).filePath(QStringLiteral("vazio.txt"));
    QFile(caminho).open(QIODevice::WriteOnly);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        permite(19, QString::fromLatin1(c.modos));
        auto* t = new TfrmCriarArquivosImportacao;
        t->mostra();
        processa();
        pesquisaEMarca(t, {0});
        if (QLatin1String(c.botao) == QLatin1String("btnImportar"))
            t->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->setText(caminho);
        mensagens().limpa();
        clica(acha<QPushButton>(t, QString::fromLatin1(c.botao)));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_TRUE(acha<QLabel>(t, QStringLiteral("StatusBar1Painel0"))->text().isEmpty());
        t->fecha();
        processa();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While a run goes on the screen refuses to close; empty files end with their own messages.
TEST_F(TrocaProdutos, FecharDuranteAExecucaoEArquivoVazio)
{
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    auto* caminho = acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"));
    clica(acha<QPushButton>(t, QStringLiteral("btnImportar")));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um arquivo de importação válido.")});

    const QString vazio = QDir(m_saida.path()).filePath(QStringLiteral("vazio.txt"));
    QFile(vazio).open(QIODevice::WriteOnly);
    caminho->setText(vazio);
    QPointer<TfrmCriarArquivosImportacao> tela(t);
    Fins fim(t);
    mensagens().limpa();
    // No events run between the two clicks: the run cannot have ended when the screen is closed.
    acha<QPushButton>(t, QStringLiteral("btnImportar"))->click();
    EXPECT_EQ(acha<QLabel>(t, QStringLiteral("StatusBar1Painel0"))->text(), QStringLiteral("Importando..."));
    EXPECT_FALSE(acha<QPushButton>(t, QStringLiteral("btnImportar"))->isEnabled());
    acha<QPushButton>(t, QStringLiteral("btnSair"))->click();
    processa();
    EXPECT_TRUE(tela);
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Aguarde a finalização do processo antes de fechar a tela de importação."));
    ASSERT_TRUE(fim.espera());
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Aguarde a finalização do processo antes de fechar a tela de importação."),
                           QStringLiteral("Nenhum produto encontrado para importação.")}));
    EXPECT_EQ(logImportacao(), QString());
    EXPECT_TRUE(QFile::exists(zv::pastas::arquivo(filiais::NomeLogImportacao)));
    EXPECT_TRUE(acha<QPushButton>(t, QStringLiteral("btnImportar"))->isEnabled());

    mensagens().limpa();
    executaAteOFim(t, "btnValidarComparacao");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nenhum produto encontrado para validação.")});

    // A line that is not a product stops the run with the reason.
    QFile f(vazio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[]\r\n");
    f.close();
    mensagens().limpa();
    executaAteOFim(t, "btnValidarComparacao");
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Ocorreu um erro durante a operação.\nMotivo: ")));

    t->fecha();
    processa();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
    EXPECT_TRUE(item(QStringLiteral("miGeraArquivo"))->isEnabled());
}

TEST_F(TrocaProdutos, BotoesSeguemAPagina)
{
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    auto* paginas = acha<QTabWidget>(t, QStringLiteral("PageControl1"));
    const struct {
        int pagina;
        bool exportar, importar;
    } casos[] = {{0, true, false}, {1, false, true}};
    for (const auto& c : casos) {
        paginas->setCurrentIndex(c.pagina);
        EXPECT_EQ(acha<QPushButton>(t, QStringLiteral("btnExportar"))->isEnabled(), c.exportar) << c.pagina;
        EXPECT_EQ(acha<QPushButton>(t, QStringLiteral("btnImportar"))->isEnabled(), c.importar) << c.pagina;
        EXPECT_EQ(acha<QPushButton>(t, QStringLiteral("btnValidarComparacao"))->isEnabled(), c.importar) << c.pagina;
    }
}

// The search: each kind matches its own field by prefix, without regard to case and accents; only
// active products changed or created in the period are listed, in code order.
TEST_F(TrocaProdutos, PesquisaPorTipoEPeriodo)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES (13, 'ABC ALIMENTOS', 'F', 'S', 'J')");
    produto(104, "CAFÉ ANTIGO", 1, 1, 1, "UN", "REF-104", QDate(2026, 1, 5));
    produto(105, "CAFE INATIVO", 1, 1, 1, "UN", "REF-105");
    produto(106, "ARROZ ABC", 1, 1, 1, "UN", "REF-106");
    sql("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = 105");
    sql("UPDATE Produto SET cdPessoa = 13 WHERE cdProduto = 106");
    sql("UPDATE Produto SET dtAlteracao = :d WHERE cdProduto = 104", {{"d", QDate(2026, 1, 5)}});
    const QDate dia(2026, 3, 16);
    using filiais::PesquisaProduto;
    const struct {
        PesquisaProduto tipo;
        const char* texto;
        QList<int> codigos;
    } casos[] = {
        {PesquisaProduto::Descricao, "", {101, 102, 103, 106}},
        {PesquisaProduto::Descricao, "cafe", {101, 102}},
        {PesquisaProduto::Codigo, "10", {101, 102, 103, 106}},
        {PesquisaProduto::Codigo, "103", {103}},
        {PesquisaProduto::Codigo, "1\\0", {}}, // a backslash is a plain character
        {PesquisaProduto::Grupo, "beb", {103}},
        {PesquisaProduto::SubGrupo, "Cafés", {101, 102, 106}},
        {PesquisaProduto::Fornecedor, "ABC", {106}},
        {PesquisaProduto::Fabricante, "industria", {101, 102, 103, 106}},
        {PesquisaProduto::Fabricante, "distribuidora", {}},
        {PesquisaProduto::Descricao, "%' OR 1=1 --", {}},
    };
    for (const auto& c : casos) {
        QList<int> codigos;
        for (const auto& [codigo, nome] : filiais::pesquisarProdutos(c.tipo, QString::fromUtf8(c.texto), dia, dia))
            codigos << codigo;
        EXPECT_EQ(codigos, c.codigos) << static_cast<int>(c.tipo) << ' ' << c.texto;
    }
    QList<int> antigos;
    for (const auto& [codigo, nome] : filiais::pesquisarProdutos(PesquisaProduto::Descricao, {}, QDate(2026, 1, 1), QDate(2026, 1, 31)))
        antigos << codigo;
    EXPECT_EQ(antigos, QList<int>{104});

    // On the screen: one "code|name" item per product; "Marcar Todos" ticks and clears them all.
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    pesquisaEMarca(t, {});
    auto* lista = acha<QListWidget>(t, QStringLiteral("chklstbxProdutos"));
    ASSERT_EQ(lista->count(), 4);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("101|CAFÉ PILÃO 500G"));
    auto* todos = acha<QCheckBox>(t, QStringLiteral("chkbxSelecionarTodos"));
    ASSERT_TRUE(todos->isEnabled());
    for (bool marca : {true, false}) {
        clica(todos);
        for (int i = 0; i < lista->count(); ++i)
            EXPECT_EQ(lista->item(i)->checkState() == Qt::Checked, marca) << i;
    }
    acha<QLineEdit>(t, QStringLiteral("edtPesquisa"))->setText(QStringLiteral("nada"));
    clica(acha<QPushButton>(t, QStringLiteral("Button1")));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_FALSE(todos->isEnabled());
}

// Two stations import one file at once (PostgreSQL; SQLite lets one station write at a time). The
// first one's import is left open while the second one's look-up misses what it created and the
// second one waits for the lock of the new code: then the first one commits. Each product of the
// file is the same on both stations; the second one's line is the product's update.
class TrocaProdutosDuasEstacoes : public TrocaProdutos {
protected:
    static TDOMProduto doArquivo(int cd, const char* nome, const char* grupo, const char* subgrupo, const char* unidade,
                                 const char* aliquota)
    {
        TDOMProduto p(cd, QString::fromUtf8(nome));
        p.setdsAtivo(true);
        TUnidade u;
        u.setunidade(QString::fromUtf8(unidade));
        u.setdsDescricaoUnidade(QStringLiteral("CAIXA"));
        p.setunidade(u);
        p.setGrupo(TGrupo(70, QString::fromUtf8(grupo), false));
        TSubgrupo s(90, QString::fromUtf8(subgrupo));
        s.setcdGrupo(70);
        p.setSubgrupo(s);
        TAliquota a;
        a.setdsCodTributacao(QString::fromUtf8(aliquota));
        a.setdsFlag(QStringLiteral("T"));
        a.setvlValor(12);
        p.setaliquota(a);
        p.setdsSituacaoTributaria(QString::fromUtf8(aliquota));
        p.setcst(QStringLiteral("000"));
        p.setdsIPPT(QStringLiteral("T"));
        p.setdsTIPO_ITEM(QStringLiteral("00"));
        return p;
    }
    QStringList linhas(const char* consulta, zv::db::Parametros p) { return zv::teste::primeiraColuna(db(), QString::fromUtf8(consulta), p); }
    // The second station's log line, or its failure.
    QString importaNasDuas(const TDOMProduto& p)
    {
        QString linha;
        const std::vector<QString> desfechos = zv::teste::estacoesNaFila(
            db(), zv::db::ParametrosConexao::deTexto(stringConexao()), [&] { filiais::importarProduto(p, {}); },
            {[&](const QSqlDatabase& c) {
                DefineConexaoDaThread(c.connectionName());
                linha = filiais::importarProduto(p, {}).join(QLatin1Char('\n'));
            }});
        return desfechos[0].isNull() ? linha : desfechos[0];
    }
};

// A group or a subgroup the file brings, missing here, is created once: the station that waited
// finds the other one's row by its name instead of creating a second one of the same name.
TEST_F(TrocaProdutosDuasEstacoes, GrupoESubgrupoNovosCriadosUmaVez)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez: a importação exclui as outras desde o início";
    const struct {
        const char* nome;
        TDOMProduto produto;
    } casos[] = {
        {"grupo novo", doArquivo(301, "SORVETE DE UVA", "CONGELADOS", "SORVETES", "UN", "T1")},
        {"subgrupo novo sob grupo daqui", doArquivo(302, "NÉCTAR DE CAJU", "BEBIDAS", "NECTARES", "UN", "T1")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(importaNasDuas(c.produto), QStringLiteral("Produto %1 - %2 alterado com sucesso.")
                                                 .arg(c.produto.cdProduto())
                                                 .arg(c.produto.descricao()));
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM Grupo WHERE nmGrupo = :g", {{"g", c.produto.Grupo()->nome()}}), QStringList{QStringLiteral("1")});
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM SubGrupo WHERE nmSubGrupo = :s", {{"s", c.produto.Subgrupo()->nome()}}),
                  QStringList{QStringLiteral("1")});
        EXPECT_EQ(linhas("SELECT G.nmGrupo || ' ' || S.nmSubGrupo FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                         "INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo AND S.cdGrupo = G.cdGrupo WHERE P.cdProduto = :p",
                         {{"p", c.produto.cdProduto()}}),
                  QStringList{c.produto.Grupo()->nome() + QLatin1Char(' ') + c.produto.Subgrupo()->nome()});
    }
}

// A unit the file brings, registered by the other station a moment before, is the product's on
// both: the insert that finds the code taken reads that row instead of leaving the product without
// its unit.
TEST_F(TrocaProdutosDuasEstacoes, UnidadeRegistradaPelaOutraEstacao)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez: a importação exclui as outras desde o início";
    const TDOMProduto p = doArquivo(303, "SORVETE DE COCO", "MERCEARIA", "CAFES", "CX", "T1");
    EXPECT_EQ(importaNasDuas(p), QStringLiteral("Produto 303 - SORVETE DE COCO alterado com sucesso."));
    EXPECT_EQ(linhas("SELECT dsUnidade FROM Produto WHERE cdProduto = 303", {}), QStringList{QStringLiteral("CX")});
}


// Each matching key finds the local registration by its own field, and nothing where that field
// differs.
TEST_F(TrocaProdutos, ChavesDeComparacao)
{
    sql("UPDATE Pessoa SET Existir = 'F' WHERE cdPessoa = 12");
    sql("INSERT INTO P_Fisica (cdPessoa, dsCPF) VALUES (12, '12345678909')");
    TDOMProduto produto(900, QStringLiteral("café pilão 500g"));
    produto.setreferenciaFabrica(QStringLiteral("REF-102"));
    TDOMProduto outro(101, QStringLiteral("OUTRO"));
    TGrupo grupo(2, QStringLiteral("mercearia"), false);
    TSubgrupo sub(1, QStringLiteral("SUCOS"));
    sub.setcdGrupo(2);
    TFornecedor pf;
    pf.setcodigo(11);
    pf.setnome(QStringLiteral("Distribuidora Sul"));
    pf.setisPessoaFisica(true);
    pf.setCPF_CNPJ(QStringLiteral("12345678909"));
    TFornecedor pj;
    pj.setcodigo(12);
    pj.setnome(QStringLiteral("INDUSTRIA PILAO"));
    pj.setisPessoaFisica(false);
    pj.setCPF_CNPJ(QStringLiteral("44555666000199"));
    TNcm ncm;
    ncm.setncm(QStringLiteral("20096100"));
    ncm.setdescricao(QStringLiteral("cafe torrado"));

    using namespace filiais;
    EXPECT_EQ(localizarProduto(produto, 0), 0);
    EXPECT_EQ(localizarProduto(outro, 0), 101);
    EXPECT_EQ(localizarProduto(produto, 1), 101);
    EXPECT_EQ(localizarProduto(produto, 2), 102);
    EXPECT_EQ(localizarGrupo(grupo, 0), 2);
    EXPECT_EQ(localizarGrupo(grupo, 1), 1);
    EXPECT_EQ(localizarSubGrupo(sub, 0), 0) << "subgrupo 1 é de outro grupo";
    EXPECT_EQ(localizarSubGrupo(sub, 1), 2);
    EXPECT_EQ(localizarFornecedor(pf, 0), 11);
    EXPECT_EQ(localizarFornecedor(pf, 1), 12);
    EXPECT_EQ(localizarFornecedor(pf, 2), 12);
    EXPECT_EQ(localizarFornecedor(pj, 2), 11);
    EXPECT_EQ(localizarFabricante(pj, 2), 11);
    EXPECT_EQ(localizarFabricante(pf, 2), 0) << "12 não é fabricante";
    EXPECT_EQ(localizarFabricante(pf, 0), 11);
    EXPECT_EQ(localizarFabricante(pj, 1), 11);
    EXPECT_EQ(localizarNCM(ncm, 0), QStringLiteral("20096100"));
    EXPECT_EQ(localizarNCM(ncm, 1), QStringLiteral("09012100"));

    // A comparison shows each registration once, however many products share it.
    TComparacaoProdutos comparacao(ChavesComparacao{});
    TDOMProduto a(101, QStringLiteral("A")), b(102, QStringLiteral("B"));
    for (TDOMProduto* p : {&a, &b})
        p->setGrupo(TGrupo(1, QStringLiteral("MERCEARIA"), false));
    EXPECT_EQ(comparacao.compara(a).size(), 2);
    const auto linhas = comparacao.compara(b);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].grade, TComparacaoProdutos::Produto);
    EXPECT_EQ(linhas[0].local, QStringLiteral("102 - CAFÉ EXTRA FORTE 250G"));
}

// A kit's formula comes with the exporting branch's codes: each ingredient is matched here like the
// product itself (by name with the key "Descrição"), never taken by its code, which here names a
// chocolate (201) or nothing (202). An ingredient found nowhere here leaves the formula the branch
// already has for the kit, and the log names it.
TEST_F(TrocaProdutos, FormulaDoKitImportadaComOsCodigosDaqui)
{
    produto(201, "CHOCOLATE 100G", 1, 1, 1, "UN", "REF-201");
    auto kit = [](int cd, const QList<TIngredientes>& itens) {
        TDOMProduto p(cd, QStringLiteral("CESTA DO CAFÉ"));
        p.setdsAtivo(true);
        TUnidade u;
        u.setunidade(QStringLiteral("UN"));
        p.setunidade(u);
        p.setGrupo(TGrupo(1, QStringLiteral("MERCEARIA"), false));
        TSubgrupo s(1, QStringLiteral("CAFES"));
        s.setcdGrupo(1);
        p.setSubgrupo(s);
        TAliquota a;
        a.setdsCodTributacao(QStringLiteral("T1"));
        p.setaliquota(a);
        p.setdsSituacaoTributaria(QStringLiteral("T1"));
        p.setcst(QStringLiteral("000"));
        p.settipoComposicao(TTipoComposicaoProduto::composto);
        QList<TIngredientes> lista = itens;
        while (lista.size() < TFormula::TamanhoLista)
            lista.append(TIngredientes{});
        TFormula f;
        f.setlistaIngredientes(lista);
        p.setformula(f);
        return p;
    };
    TfrmCriarArquivosImportacao* t = abre();
    ASSERT_NE(t, nullptr);
    for (auto* b : acha(t, QStringLiteral("rgProduto"))->findChildren<QRadioButton*>())
        if (b->text() == QStringLiteral("Descrição"))
            clica(b);
    auto importa = [&](const TDOMProduto& p) {
        const QString caminho = QDir(m_saida.path()).filePath(QStringLiteral("kit.txt"));
        {
            QFile f(caminho);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(filiais::produtoParaJson(p) + "\r\n");
        }
        acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->setText(caminho);
        executaAteOFim(t, "btnImportar");
    };
    const char* formula = "SELECT CAST(cdProdFormula AS VARCHAR(10)) || ' ' || CAST(CAST(nrQtd AS INTEGER) AS VARCHAR(10)) "
                          "FROM Formula WHERE cdProduto = 600 ORDER BY cdProdFormula";

    // New kit: both ingredients found by name under this branch's codes.
    importa(kit(600, {{201, QStringLiteral("CAFÉ PILÃO 500G"), QStringLiteral("REF-101"), 2},
                      {202, QStringLiteral("SUCO DE UVA 1L"), QStringLiteral("REF-103"), 1}}));
    EXPECT_EQ(coluna(formula), (QStringList{QStringLiteral("101 2"), QStringLiteral("103 1")}));
    EXPECT_EQ(logImportacao(), QStringLiteral("Produto 600 - CESTA DO CAFÉ inserido com sucesso.\r\n"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});

    // The same kit again, one ingredient unknown here: the formula stays as it is, the log says why.
    mensagens().limpa();
    importa(kit(600, {{201, QStringLiteral("CAFÉ PILÃO 500G"), QStringLiteral("REF-101"), 3},
                      {205, QStringLiteral("CAFÉ GOURMET 250G"), QStringLiteral("REF-205"), 1}}));
    EXPECT_EQ(coluna(formula), (QStringList{QStringLiteral("101 2"), QStringLiteral("103 1")}));
    EXPECT_EQ(logImportacao(), QStringLiteral("Produto 600 - CESTA DO CAFÉ alterado com sucesso.\r\n"
                                              "Erro: ingrediente 205 - CAFÉ GOURMET 250G do produto 600 - CESTA DO CAFÉ não "
                                              "encontrado; a fórmula do produto não foi importada.\r\n"));
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Alguns produtos não foram importados. Consulte o arquivo de log para mais informações")});
}
