// The label screen and the product file import driven from their menu items as a person would:
// the label list with its quantities to the generated text, saved and handed off; the import of
// a file with its defaults.
#include "platform/core/ArquivoPrivado.h"
#include "products/tests/ConsultaProdutoTeste.h"
#include "pricing/RegistroPrecos.h"
#include "pricing/etiquetas/FrmImpEtiqueta.h"
#include "pricing/etiquetas/InstalacaoEtiquetas.h"
#include "pricing/importacao/FrmAtualizaProduto.h"
#include "domain/produtos/ListaProdutos.h"
#include "products/consulta/ConsultaEstoque.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/core/Pastas.h"
#include "PreviaRelatorio.h"
#include "TesteCadastroMenu.h"
#include "TestePrecos.h"
#include "TextoTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::precos;
using zv::teste::u;

namespace {

// The product look-up's list reads the search columns its schema step adds.
const bool PassosBuscaProdutoEtiquetas = (zv::dominio::registraPassosBuscaProduto(), true);

class TelasEtiquetas : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        if (!TemTela(QStringLiteral("Mietiqueta")))
            registraTelas();
        precos_teste::semeia(db());
        precos_teste::produto(db(), 1, u("AGUA"), 1234.5, 10);
        precos_teste::produto(db(), 2, u("SABAO"), 5, 4, 0, 2);
        sql(u("UPDATE Produto SET cdFabricante = '7891000100103', dtAlteracao = :d WHERE cdProduto = 1"), {{"d", QDate(2023, 5, 10)}});
        EstadoLogin().cdUsuario = u("9");
        m_pede = etiquetas::pedeTexto();
        etiquetas::pedeTexto() = [this](QWidget*, const QString& titulo, const QString&) -> std::optional<QString> {
            perguntas << titulo;
            if (respostas.isEmpty())
                return std::nullopt;
            return respostas.takeFirst();
        };
    }
    void TearDown() override
    {
        etiquetas::pedeTexto() = m_pede;
        TesteCadastroMenu::TearDown();
    }
    QListWidgetItem* entrada(TFrmImpEtiqueta* t, int codigo)
    {
        for (int i = 0; i < t->ListBox1->count(); ++i)
            if (t->ListBox1->item(i)->data(Qt::UserRole).toInt() == codigo)
                return t->ListBox1->item(i);
        return nullptr;
    }

    QStringList respostas;
    QStringList perguntas;
    etiquetas::PedeTexto m_pede;
};

TEST_F(TelasEtiquetas, ProdutoEscolhidoComQuantidadeGeraSuasLinhas)
{
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    t->resize(t->sizeHint()); // the test's main window is never shown: its area would squeeze the screen
    t->PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(t->BtnGeraTexto->isEnabled());
    t->RgOpcoes->setItemIndex(1);
    t->RgOpcoesClick();
    // The code typed and Enter finds the product; Enter on the name adds it after the question.
    t->EdtCodigo->setText(u("1"));
    t->EdtCodigoEnter();
    EXPECT_EQ(t->ComboBox1->currentData().toInt(), 1);
    t->ComboBox1Escolha(t->ComboBox1->currentIndex());
    mensagens().responde({true});
    t->ComboBox1Enter();
    EXPECT_EQ(mensagens().registros().back().padrao, zv::Mensagens::Botao::Nao);
    QListWidgetItem* item = entrada(t, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(t->ListBox1->item(0)->text(), etiquetas::MarcaTodos);

    // Checking asks the quantity: an invalid answer changes nothing, a valid one prefixes the entry.
    respostas = {u("0")};
    item->setCheckState(Qt::Checked);
    EXPECT_EQ(mensagens().ultimo(), u("Quantidade inválida"));
    respostas = {u("3")};
    item->setCheckState(Qt::Unchecked);
    item->setCheckState(Qt::Checked);
    EXPECT_TRUE(item->text().startsWith(u("00003|AGUA"))) << item->text().toStdString();
    t->parentWidget()->resize(t->sizeHint().expandedTo(QSize(900, 600)) + QSize(10, 40));
    t->resize(t->sizeHint().expandedTo(QSize(900, 600)));
    zv::teste::foto(t, u("FrmImpEtiqueta_selecao.png"));

    t->BtnGeraTextoClick();
    EXPECT_EQ(t->PageControl1->currentIndex(), 3);
    EXPECT_EQ(t->Editor->toPlainText(), QString(u("7891000100103;AGUA;R$ 1234,50;1;R1;053;R$ 0,00;;;\n")).repeated(3));
    EXPECT_TRUE(t->BtnSalvaTexto->isEnabled());
    EXPECT_FALSE(t->BtnGeraTexto->isEnabled());
    t->parentWidget()->resize(t->sizeHint().expandedTo(QSize(900, 600)) + QSize(10, 40));
    t->resize(t->sizeHint().expandedTo(QSize(900, 600)));
    zv::teste::foto(t, u("FrmImpEtiqueta_arquivo.png"));

    // Saved in Windows-1252 with CR LF under the chosen name, shown as the caption; "&Imprimir"
    // hands the file to the configured command, and its failure is reported.
    const QString arquivo = zv::pastas::arquivo(u("EtiqGrande.txt"));
    const auto salva = TFrmImpEtiqueta::salvaComo();
    TFrmImpEtiqueta::salvaComo() = [&](QWidget*, const QString&) { return arquivo; };
    t->BtnSalvaTextoClick();
    TFrmImpEtiqueta::salvaComo() = salva;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("7891000100103;AGUA;R$ 1234,50;1;R1;053;R$ 0,00;;;\r\n").repeated(3));
    EXPECT_EQ(t->windowTitle(), u("EtiqGrande.txt"));
    EXPECT_TRUE(zv::privado::ehPrivado(arquivo));
    EXPECT_TRUE(t->BtnImprimir->isEnabled());
    GravaIniQuillon(u("ETIQUETAS"), u("ComandoArquivo"), u("/bin/false"));
    mensagens().limpa();
    t->BtnImprimirClick();
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros()[0].tipo, zv::Mensagens::Tipo::Erro);
    fecha(u("Mietiqueta"));
}

// A name typed over the chosen product, then Enter, as the user types: a name of no entry is
// refused and nothing joins the list (it went in with the code of the product chosen before, so
// the labels printed another product); the start of another product's name takes that product.
TEST_F(TelasEtiquetas, NomeDigitadoSobreOProdutoEscolhido)
{
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    t->window()->activateWindow();
    t->PageControl1->setCurrentIndex(2);
    t->RgOpcoes->setItemIndex(1);
    t->RgOpcoesClick();
    struct Caso {
        const char* digitado;
        int codigo; // 0: refused
    };
    for (const Caso& c : {Caso{"XYZ", 0}, Caso{"SAB", 2}}) {
        SCOPED_TRACE(c.digitado);
        zv::teste::digita(t->EdtCodigo, u("1"));
        zv::teste::tecla(t->EdtCodigo, Qt::Key_Enter);
        ASSERT_EQ(t->ComboBox1->currentData().toInt(), 1);
        zv::teste::digitaSobre(t->ComboBox1, u(c.digitado));
        mensagens().limpa();
        mensagens().responde({true});
        zv::teste::tecla(t->ComboBox1, Qt::Key_Return);
        if (c.codigo == 0) {
            EXPECT_EQ(mensagens().ultimo(), u("Produto não encontrado"));
            EXPECT_EQ(t->ListBox1->count(), 1);
            continue;
        }
        QListWidgetItem* item = entrada(t, c.codigo);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->text().startsWith(u("SABAO"))) << item->text().toStdString();
        EXPECT_EQ(entrada(t, 1), nullptr);
    }
    fecha(u("Mietiqueta"));
}

TEST_F(TelasEtiquetas, SemProdutoMarcadoAvisaENaoGera)
{
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentIndex(2);
    for (int opcao : {-1, 2}) {
        SCOPED_TRACE(opcao);
        t->RgOpcoes->setItemIndex(opcao);
        t->RgOpcoesClick();
        mensagens().limpa();
        t->BtnGeraTextoClick();
        EXPECT_EQ(mensagens().textos(), QStringList{etiquetas::SemProdutosSelecionados});
        EXPECT_EQ(t->PageControl1->currentIndex(), 2);
        EXPECT_TRUE(t->Editor->toPlainText().isEmpty());
    }
    fecha(u("Mietiqueta"));
}

// Page 1: every option previews its sheet once "&Imprimir" is pressed (the single product and the
// single customer too), after the number of rows is given.
TEST_F(TelasEtiquetas, DiretoParaImpressoraMostraAFolha)
{
    precos_teste::insere(db(), "Pessoa", {{"cdPessoa", 7}, {"nmPessoa", "MARIA DA SILVA"}, {"Ser", "C"}, {"dsAtivo", "S"}});
    precos_teste::insere(db(), "Cliente", {{"cdPessoa", 7}, {"cdCodigo", 1}});
    precos_teste::insere(db(), "Endereco", {{"cdPessoa", 7}, {"nmLogradouro", "RUA A"}, {"nrNumero", "10"}, {"dsBairro", "CENTRO"},
                                            {"dsCidade", "CAMPINAS"}, {"dsUf", "SP"}, {"dsCep", "13010000"}});
    precos_teste::insere(db(), "TpCliente", {{"cdCodigo", 1}, {"nmTipo", "VAREJO"}});
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    struct Caso {
        int opcao;
        const char* esperado;
    } casos[] = {{0, "Cód. 1"}, {1, "Cód. 1"}, {2, "MARIA DA SILVA"}, {3, "MARIA DA SILVA"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        t->RgOpcoesDireto->setItemIndex(c.opcao);
        t->RgOpcoesDiretoClick();
        EXPECT_TRUE(t->BtnImprimir->isEnabled());
        t->EdtQtdLinhas->clear();
        mensagens().limpa();
        t->BtnImprimirClick();
        EXPECT_EQ(mensagens().textos(), QStringList{u("É preciso digitar a quantidade de etiquetas!")});
        t->EdtQtdLinhas->setText(u("1"));
        if (c.opcao == 1)
            mensagens().responde({false, true}); // the code rather than the description, with the price
        const auto folha = zv::teste::previa([t] { t->BtnImprimirClick(); }, u("etiqueta_direta.png"));
        ASSERT_NE(folha, nullptr);
        EXPECT_TRUE(folha->textos().contains(u(c.esperado))) << folha->textos().join(u("|")).toStdString();
    }
    fecha(u("Mietiqueta"));
}

// Page 2: the shelf search lists its products; a row joins the grid only with sheets above 0,
// and a deleted row closes the gap.
TEST_F(TelasEtiquetas, EspecificasPelaPrateleira)
{
    sql(u("UPDATE Produto SET dsPrateleira = 'P1'"));
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(t->BtnImprimir->isEnabled());
    t->RgPesquisa->setItemIndex(6);
    t->EdtPesquisa->setText(u("p1"));
    EXPECT_EQ(t->LblListados->text(), u("Listados--> 2"));
    const auto adiciona = [t](int linha, const char* folhas) {
        t->DBGrid1->setCurrentIndex(t->ModeloPesquisa->index(linha, 0));
        t->EdtQtdEtiquetas->setText(u(folhas));
        t->AdicionaEspecifica();
    };
    adiciona(0, "0");
    EXPECT_EQ(t->SgDados->item(0, 0), nullptr);
    EXPECT_EQ(t->EdtQtdEtiquetas->text(), u("0"));
    adiciona(0, "2");
    adiciona(1, "1");
    ASSERT_NE(t->SgDados->item(1, 0), nullptr);
    EXPECT_EQ(t->SgDados->item(0, 1)->text(), u("AGUA"));
    EXPECT_EQ(t->SgDados->item(0, 4)->text(), u("100"));
    EXPECT_EQ(t->SgDados->item(0, 5)->text(), u("2"));
    const int linhas = t->SgDados->rowCount();
    mensagens().responde({true});
    t->ExcluiEspecifica(0);
    EXPECT_EQ(t->SgDados->rowCount(), linhas);
    EXPECT_EQ(t->SgDados->item(0, 1)->text(), u("SABAO"));
    fecha(u("Mietiqueta"));
}

TEST_F(TelasEtiquetas, ImportacaoPelaTela)
{
    precos_teste::insere(db(), "Unidade", {{"dsUnidade", "UN"}, {"dsDescricaoUnidade", "Unidade"}, {"fracionado", 0}});
    precos_teste::insere(db(), "Fornecedor", {{"cdPessoa", 100}, {"dsFlag", "S"}});
    precos_teste::insere(db(), "SubGrupo", {{"cdSubGrupo", 3}, {"nmSubGrupo", "Sucos"}, {"cdGrupo", 1}});
    const QString arquivo = zv::pastas::arquivo(u("Produtos.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2|SABAO EM PO|6,50\r\n");
    f.close();

    auto* t = abreItem<TFrmAtualizaProd>("miAtualiza", 872, u("V"));
    ASSERT_NE(t, nullptr);
    t->resize(t->sizeHint());
    EXPECT_EQ(t->RgAtualizar->ItemIndex(), 0);
    t->EdtArquivo->setText(arquivo);
    mensagens().limpa();
    t->BtnAtualizarClick();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Informe um código da aliquota padrão!")});
    t->EdtAliquota->setText(u("1"));
    mensagens().limpa();
    t->BtnAtualizarClick();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Informe o código da aliquota com dois digitos!")});

    // The required defaults: the first empty one is named.
    t->EdtAliquota->setText(u("01"));
    mensagens().limpa();
    mensagens().responde({true});
    t->BtnAtualizarClick();
    EXPECT_EQ(mensagens().registros().size(), 2u);
    EXPECT_EQ(um(u("SELECT nmProduto FROM Produto WHERE cdProduto = 2")).toString(), u("SABAO"));

    for (QComboBox* c : {t->CbxGrupo, t->CbxFabricante, t->CbxFornecedor, t->CbxSubGrupo})
        c->setCurrentIndex(0);
    EXPECT_EQ(t->EdtCdSubGrupo->text(), u("3"));
    EXPECT_EQ(t->CbxSubGrupo->currentText(), u("SUCOS"));
    mensagens().limpa();
    mensagens().responde({true});
    t->BtnAtualizarClick();
    EXPECT_EQ(mensagens().ultimo(), u("Atualização OK!"));
    EXPECT_EQ(um(u("SELECT nmProduto FROM Produto WHERE cdProduto = 2")).toString(), u("SABAO EM PO"));
    t->parentWidget()->resize(t->sizeHint().expandedTo(QSize(900, 600)) + QSize(10, 40));
    t->resize(t->sizeHint().expandedTo(QSize(900, 600)));
    zv::teste::foto(t, u("FrmAtualizaProd.png"));
    fecha(u("miAtualiza"));
}

// An import that had nothing to read never tells success: a path naming no file and a file of
// empty lines are refused by name, nothing written; a file of lines moves the bar line by line.
TEST_F(TelasEtiquetas, ImportacaoSemArquivoOuSemLinhasEComProgresso)
{
    precos_teste::insere(db(), "Fornecedor", {{"cdPessoa", 100}, {"dsFlag", "S"}});
    precos_teste::insere(db(), "SubGrupo", {{"cdSubGrupo", 3}, {"nmSubGrupo", "Sucos"}, {"cdGrupo", 1}});
    const QString vazio = zv::pastas::arquivo(u("Vazio.txt"));
    QFile f(vazio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\r\n  \r\n");
    f.close();
    const QString tres = zv::pastas::arquivo(u("Tres.txt"));
    QFile g(tres);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("2|SABAO EM PO|6,50\r\n3|DETERGENTE|2,00\r\n4|ESPONJA|1,00\r\n");
    g.close();

    auto* t = abreItem<TFrmAtualizaProd>("miAtualiza", 872, u("V"));
    ASSERT_NE(t, nullptr);
    t->EdtAliquota->setText(u("01"));
    for (QComboBox* c : {t->CbxGrupo, t->CbxFabricante, t->CbxFornecedor, t->CbxSubGrupo})
        c->setCurrentIndex(0);
    const int eventos = um(u("SELECT COUNT(*) FROM LogEventos")).toInt();
    const struct {
        QString caminho;
        QString recusa;
    } casos[] = {{zv::pastas::arquivo(u("Nenhum.txt")), u("Arquivo não encontrado: %1").arg(zv::pastas::arquivo(u("Nenhum.txt")))},
                 {u(""), u("Selecione o arquivo de produtos a importar!")},
                 {vazio, u("O arquivo %1 não tem nenhuma linha de produto.").arg(vazio)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        t->EdtArquivo->setText(c.caminho);
        mensagens().limpa();
        mensagens().responde({true});
        zv::teste::clica(t->BtnAtualizar);
        EXPECT_EQ(mensagens().ultimo(), c.recusa);
        EXPECT_FALSE(mensagens().contem(u("Atualização OK!")));
        EXPECT_EQ(um(u("SELECT COUNT(*) FROM LogEventos")).toInt(), eventos);
    }

    QList<int> barra;
    QObject::connect(t->ProgressBar1, &QProgressBar::valueChanged, t, [&barra](int v) { barra << v; });
    t->EdtArquivo->setText(tres);
    mensagens().limpa();
    mensagens().responde({true});
    zv::teste::clica(t->BtnAtualizar);
    EXPECT_EQ(mensagens().ultimo(), u("Atualização OK!"));
    EXPECT_EQ(t->ProgressBar1->maximum(), 3);
    EXPECT_EQ(barra, (QList<int>{1, 2, 3}));
    fecha(u("miAtualiza"));
}

// The product look-up left without a pick by its "Sair" empties the product code.
TEST_F(TelasEtiquetas, SairDaConsultaDeProdutosEsvaziaOCodigo)
{
    const auto semEscolha = zv::teste::saiDaConsultaSemEscolha;
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    t->EdtCodigo->setText(u("2"));
    semEscolha(t, t, 10, false);
    EXPECT_EQ(t->EdtCodigo->text(), QString());
}

} // namespace

// Page 2, "&2 Preço": the price goes to the label as the search returned it, a plain number with
// every digit (10.999,99 and 12.345,67 of ten thousand and more, 12,5 without a fixed decimal);
// the stock column shows the configured quantity decimals.
TEST_F(TelasEtiquetas, EspecificaDePrecoComTodosOsDigitos)
{
    EstadoLogin().CasasQtd = 3;
    sql(u("UPDATE Produto SET nrQtdReal = 1.255 WHERE cdProduto = 1"));
    auto* t = abreItem<TFrmImpEtiqueta>("Mietiqueta", 411, u("V"));
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentIndex(1);
    t->RgPesquisa->setItemIndex(0);
    for (const auto& [preco, texto] : {std::pair{10999.99, "10999,99"}, {12345.67, "12345,67"}, {12.5, "12,5"}}) {
        SCOPED_TRACE(texto);
        sql(u("UPDATE Produto SET vlPreco = :p WHERE cdProduto = 1"), {{"p", preco}});
        t->EdtPesquisa->clear();
        zv::teste::digita(t->EdtPesquisa, u("1"));
        ASSERT_GE(t->ModeloPesquisa->rowCount(), 1);
        EXPECT_EQ(t->ModeloPesquisa->item(0, 5)->text(), u(texto));
        EXPECT_EQ(t->ModeloPesquisa->item(0, 7)->text(), u("1,255"));
        t->DBGrid1->setCurrentIndex(t->ModeloPesquisa->index(0, 0));
        t->EdtQtdEtiquetas->setText(u("1"));
        t->AdicionaEspecifica();
        t->RgTipoEtiqueta->setItemIndex(1);
        mensagens().responde({true});
        const auto folha = zv::teste::previa([t] { zv::teste::clica(t->BtnImprimir); }, u("etiqueta_preco.png"));
        ASSERT_NE(folha, nullptr);
        EXPECT_TRUE(folha->textos().contains(u("Preço: ") + u(texto))) << folha->textos().join(u("|")).toStdString();
    }
    fecha(u("Mietiqueta"));
}
