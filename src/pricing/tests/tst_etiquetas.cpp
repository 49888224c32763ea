// Price labels: the label data lines, the printer command files of the label screen and of the
// product form, their hand-off to the configured command, the label count and the selections
// that must not run without a checked entry.
#include "pricing/etiquetas/InstalacaoEtiquetas.h"
#include "pricing/etiquetas/RelEtiquetas.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "TestePrecos.h"
#include "SobreposicaoTextos.h"
#include "TextoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zv::precos::etiquetas;
using zv::teste::u;

namespace {

// Reads an expected-output file from the dados folder beside this source. The path comes from
// __FILE__, so the working directory does not matter for an absolute path, but the source tree
// must be there when the tests run. A file that cannot be opened reads as empty.
QByteArray dado(const char* nome)
{
    QFile f(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(u("dados/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the last line with a line break too, as the expected files do. An empty list gives a single
// line break, not an empty text.
QString juntaLinhas(const QStringList& l) { return l.join(u("\n")) + u("\n"); }

class Etiquetas : public TestePrecos {
protected:
    void SetUp() override
    {
        TestePrecos::SetUp();
        // The login state is shared by the whole process and its flagEmpresa picks the label
        // layout. It is reset here and again in TearDown so that one test's company does not
        // choose the layout of the next.
        EstadoLogin() = TEstadoLogin();
        // Three products with their bar codes, references, shelves and dates of change.
        produto(1, u("CAFE TORRADO 500G"), 1234.5);
        // Product 2 is the sparse one: below it loses its reference and its date of change, so the
        // lines are also built from nulls.
        produto(2, u("ACUCAR"), 5.9);
        produto(3, u("FEIJAO PRETO"), 7.0, 0, 0, 2);
        // The dates given to products 1 and 3 are the exact ends of the period that the
        // changed-products test asks for.
        sql(u("UPDATE Produto SET cdFabricante = '7891000100103', dsReferencia = 'CF-500', dsPrateleira = 'A1', "
              "cdCodigoDic = 'D1', dtAlteracao = :d WHERE cdProduto = 1"),
            {{"d", QDate(2023, 5, 10)}});
        sql(u("UPDATE Produto SET dsReferencia = NULL, dtAlteracao = NULL WHERE cdProduto = 2"));
        sql(u("UPDATE Produto SET cdFabricante = '789 100 0200', dsPrateleira = 'B2', dtAlteracao = :d WHERE cdProduto = 3"),
            {{"d", QDate(2024, 12, 1)}});
        // An update takes effect only on a row that exists, so this relies on produto having
        // already made the promotion row.
        sql(u("UPDATE ItePromocao SET vlPreco = 6.5, dsPromocao = 'S' WHERE cdProduto = 3"));
    }
    void TearDown() override
    {
        EstadoLogin() = TEstadoLogin();
        TestePrecos::TearDown();
    }

    // A label command that keeps what it receives and ends with `codigo`; each run adds a line
    // to execucoes.txt.
    void comando(const char* chave, int codigo)
    {
        // Writes the script into the application's folder and registers it under the given ini
        // key. The ASSERT below requires the method to return void, and its failure ends this
        // method, not the calling test.
        const QString script = zv::pastas::arquivo(u("etiqueta.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script copies the file it is given to recebido.txt, adds that file's path to
        // execucoes.txt and exits with the wanted code. The two-text arg fills %1 and %2 in one
        // pass, leaving %3 for the number.
        f.write(u("#!/bin/sh\ncp \"$1\" \"%1\"\necho \"$1\" >> \"%2\"\nexit %3\n")
                    .arg(zv::pastas::arquivo(u("recebido.txt")), zv::pastas::arquivo(u("execucoes.txt")))
                    .arg(codigo)
                    .toUtf8());
        // Closing flushes the text to disk and releases the file: Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The quotes keep a path with spaces together as one program name.
        GravaIniQuillon(u("ETIQUETAS"), QString::fromLatin1(chave), u("\"") + script + u("\""));
    }
    // A file that does not exist reads as empty, which is how the tests tell that the command
    // never ran.
    static QByteArray ler(const char* nome)
    {
        QFile f(zv::pastas::arquivo(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int etiquetasImpressas(int cd) { return um(u("SELECT ETIQUETA_IMP FROM Produto WHERE cdProduto = :c"), {{"c", cd}}).toInt(); }
};

TEST_F(Etiquetas, TextoDosProdutosMarcadosUmaLinhaPorEtiqueta)
{
    // Quantities 2, 1 and 4; the trimmed style, price printed, small labels.
    const QStringList linhas = linhasProdutos(db(), {{1, 2}, {2, 1}, {3, 4}}, OpcoesLinhaProduto{}, false, true);
    // Quantities 2, 1 and 4 must give seven lines, in the order of the selection.
    EXPECT_EQ(juntaLinhas(linhas).toUtf8(), dado("etiquetas_produtos.txt"));
    for (const QString& l : linhas)
        EXPECT_EQ(l.count(QLatin1Char(';')), 9) << l.toStdString();

    // The fixed-width style of a group.
    EXPECT_EQ(juntaLinhas(linhasGrupos(db(), {1}, Filtro::Todos, OpcoesLinhaProduto{})).toUtf8(), dado("etiquetas_grupo.txt"));
}

TEST_F(Etiquetas, CamposDaLinhaDeProduto)
{
    // The name has two blanks at each end and the reference one at its end, so the cases show
    // where each style trims.
    ProdutoEtiqueta p;
    p.cdProduto = 42;
    p.nmProduto = u("  DESCRICAO COMPRIDA DEMAIS PARA CABER NA ETIQUETA PEQUENA  ");
    p.vlPreco = 1234.5;
    p.precoPromocao = 0;
    p.dsReferencia = u("REF ");
    // Puts the options in a fixed order, so each case reads as small label, print price, promotion
    // price, fixed width and 12-digit bar code.
    const auto opcoes = [](bool pequenas, bool preco, bool promocao, bool fixa, bool barras12) {
        OpcoesLinhaProduto o;
        o.pequenas = pequenas;
        o.imprimePreco = preco;
        o.precoPromocao = promocao;
        o.larguraFixa = fixa;
        o.barras12 = barras12;
        return o;
    };
    // The small label cuts the name at 40 characters before trimming: the two leading blanks
    // count, so the trimmed style shows 38. Fixed width pads the price to six characters, as in
    // "R$  0,00", but does not cut a longer one: 1234,50 takes seven. With the price off, the
    // trimmed style keeps "R$ " and the fixed style leaves six blanks.
    struct Caso {
        const char* nome;
        ProdutoEtiqueta produto;
        OpcoesLinhaProduto opcoes;
        const char* esperado;
    } casos[] = {
        {"sem código de barras nem data", p, opcoes(true, true, false, false, false),
         ";DESCRICAO COMPRIDA DEMAIS PARA CABER N;R$ 1234,50;42;REF;;R$ 0,00;;;"},
        {"sem preço", p, opcoes(false, false, false, false, false),
         ";DESCRICAO COMPRIDA DEMAIS PARA CABER NA ETIQUETA PEQUENA;R$ ;42;REF;;R$ 0,00;;;"},
        {"largura fixa sem preço", p, opcoes(true, false, false, true, false),
         "               ;  DESCRICAO COMPRIDA DEMAIS PARA CABER N;      ;42   ;REF            ;;R$  0,00;;;"},
        {"largura fixa com preço longo", p, opcoes(true, true, false, true, false),
         "               ;  DESCRICAO COMPRIDA DEMAIS PARA CABER N;R$1234,50;42   ;REF            ;;R$  0,00;;;"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhaProduto(c.produto, c.opcoes), u(c.esperado)) << c.nome;

    // The promotion price in field 3, and the bar code cut to 12 for that installation.
    p.cdFabricante = u("7891234567895");
    // With the promotion option on, 9,99 appears twice, as the price in field 3 and in field 7,
    // and 1234,50 is not printed. The 13-digit bar code loses its last digit.
    p.precoPromocao = 9.99;
    p.dtAlteracao = QDate(2023, 10, 5);
    EXPECT_EQ(linhaProduto(p, opcoes(true, true, true, false, true)),
              u("789123456789;DESCRICAO COMPRIDA DEMAIS PARA CABER N;R$ 9,99;42;REF;103;R$ 9,99;;;"));
}

TEST_F(Etiquetas, LinhasDePessoas)
{
    PessoaEtiqueta p;
    p.cdPessoa = 7;
    p.nmPessoa = u("MARIA");
    p.nmLogradouro = u("RUA A");
    p.nrNumero = u("10");
    p.dsBairro = u("CENTRO");
    p.dsComplemento = u("AP 1");
    p.dsCep = u("12345678");
    p.dsCidade = u("CAMPINAS");
    p.dsUF = u("SP");
    p.cpf = u("12345678901");
    p.razao = u("RG1");
    p.dtCadastro = QDate(2020, 3, 4);
    // The number follows the street after its padding to 45, so the field grows with the number.
    // The eight-digit postal code is written as 12.345-678.
    EXPECT_EQ(linhaEndereco(p, false), completa(u("MARIA"), 50) + u(";") + completa(u("RUA A"), 45) + u(",10;") +
                                           completa(u("CENTRO | AP 1"), 50) + u(";") + completa(u("12.345-678 CAMPINAS"), 31) + u("/SP;"));
    // section counts from zero, so this is the third field. The flag changes the joining mark from
    // " | " to " - " and adds two leading blanks.
    EXPECT_EQ(linhaEndereco(p, true).section(QLatin1Char(';'), 2, 2), u("  CENTRO - AP 1"));
    p.dsCep.clear();
    // Without a postal code, eleven blanks take the place of "12.345-678 ", so the city starts in
    // the same column.
    EXPECT_EQ(linhaEndereco(p, false).section(QLatin1Char(';'), 3, 3), completa(u("           CAMPINAS"), 31) + u("/SP"));
    // Here the fields are padded to fixed widths: 5 for the code, 40 for the name and 14 for each
    // document.
    EXPECT_EQ(linhaDadosCliente(p), u("7    ;") + completa(u("MARIA"), 40) + u(";12345678901   ;RG1           ;04/03/2020;"));
    // A ";" inside a text is never a separator: every line keeps its fields.
    p.nmLogradouro = u("QD 3; LT 5");
    p.dsComplemento = u("BL; 2");
    p.nmPessoa = u("MARIA; JOSE");
    // The semicolons in the texts become commas, so the address keeps four separators and the
    // customer line five.
    EXPECT_EQ(linhaEndereco(p, false).count(QLatin1Char(';')), 4);
    EXPECT_TRUE(linhaEndereco(p, false).contains(u("QD 3, LT 5")));
    EXPECT_EQ(linhaDadosCliente(p).count(QLatin1Char(';')), 5);
    ProdutoEtiqueta biscoito;
    biscoito.cdProduto = 9;
    biscoito.nmProduto = u("BISCOITO; MAISENA AÇÚCAR");
    biscoito.dsReferencia = u("R;1");
    biscoito.dsPrateleira = u("P;2");
    // Name, reference and shelf each carry a semicolon. If one got through, the count would exceed
    // nine and later fields would shift.
    const QString linha = linhaProduto(biscoito, OpcoesLinhaProduto{});
    EXPECT_EQ(linha.count(QLatin1Char(';')), 9) << linha.toStdString();
    EXPECT_EQ(linha.section(QLatin1Char(';'), 1, 1), u("BISCOITO, MAISENA AÇÚCAR"));
}

TEST_F(Etiquetas, NadaMarcadoNaoConsultaENaoGeraTexto)
{
    // No group checked: the message of an empty selection, never a statement with "IN ()".
    try {
        // The call must throw. If it returns, FAIL records the failure and leaves the test; it
        // throws nothing, so the catch below does not hide it.
        linhasGrupos(db(), {}, Filtro::Todos, OpcoesLinhaProduto{});
        FAIL() << "sem grupos marcados";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), SemProdutosSelecionados);
    }
    try {
        linhasProdutos(db(), {}, OpcoesLinhaProduto{}, true, true);
        FAIL() << "sem produtos marcados";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), SemProdutosSelecionados);
    }
    // With both flags off, an empty selection is no error and simply gives no lines.
    EXPECT_TRUE(linhasProdutos(db(), {}, OpcoesLinhaProduto{}, false, false).isEmpty());
}

TEST_F(Etiquetas, ProdutosAlteradosNoPeriodoComAsDuasPontas)
{
    const auto codigos = [](const QList<ProdutoEtiqueta>& l) {
        QList<int> r;
        for (const ProdutoEtiqueta& p : l)
            r << p.cdProduto;
        return r;
    };
    // Product 1 changed on the first day and product 3 on the last, so both ends are included.
    // Product 2 has no date and is left out.
    EXPECT_EQ(codigos(produtosAlterados(db(), QDate(2023, 5, 10), QDate(2024, 12, 1))), (QList<int>{1, 3}));
    // One day in from each end loses both products.
    EXPECT_EQ(codigos(produtosAlterados(db(), QDate(2023, 5, 11), QDate(2024, 11, 30))), QList<int>{});
    // A shelf typed with a quote is a value like any other.
    EXPECT_EQ(codigos(produtosDaPrateleira(db(), u("B2"), Filtro::Ativos, true)), QList<int>{3});
    // The whole text is compared as a shelf name, and no shelf is called that. Were it pasted into
    // the statement, its OR would match every product.
    EXPECT_EQ(codigos(produtosDaPrateleira(db(), u("A1' OR '1'='1"), Filtro::Todos, false)), QList<int>{});
}

TEST_F(Etiquetas, ContagemDeEtiquetasImpressas)
{
    // The fourth argument turns on the count, which adds the quantity to the product's
    // ETIQUETA_IMP: 0 becomes 2.
    linhasProdutos(db(), {{1, 2}}, OpcoesLinhaProduto{}, true, true);
    EXPECT_EQ(etiquetasImpressas(1), 2);
    // A quantity of -1 counts as one label, taking product 1 from 2 to 3, and 0 adds none. The
    // count accumulates from call to call.
    linhasProdutos(db(), {{1, -1}, {2, 0}}, OpcoesLinhaProduto{}, true, true);
    EXPECT_EQ(etiquetasImpressas(1), 3);
    EXPECT_EQ(etiquetasImpressas(2), 0);
    // Without the count nothing is written.
    linhasProdutos(db(), {{1, 5}}, OpcoesLinhaProduto{}, false, true);
    EXPECT_EQ(etiquetasImpressas(1), 3);
}

TEST_F(Etiquetas, RespostasDaQuantidade)
{
    // An empty answer is valid but marked as empty, apart from a typed zero. Up to six digits are
    // accepted, and seven are refused. A single "0" is refused while "00" is valid and gives zero.
    struct Caso {
        const char* resposta;
        bool valida;
        bool vazia;
        int quantidade;
    } casos[] = {{"", true, true, 0},   {"3", true, false, 3},     {"00", true, false, 0}, {"999999", true, false, 999999},
                 {"0", false, false, 0}, {"1234567", false, false, 0}, {"2a", false, false, 0}, {"-1", false, false, 0}};
    for (const Caso& c : casos) {
        const RespostaQuantidade r = leQuantidade(u(c.resposta));
        EXPECT_EQ(r.valida, c.valida) << c.resposta;
        EXPECT_EQ(r.vazia, c.vazia) << c.resposta;
        // The quantity is compared for valid answers only, so the zeros in the refused rows
        // promise nothing.
        if (r.valida) {
            EXPECT_EQ(r.quantidade, c.quantidade) << c.resposta;
        }
    }
    // The quantity is padded with zeros to five digits and parted from the entry by a bar.
    EXPECT_EQ(entradaComQuantidade(u("X"), 2), u("00002|X"));
}

TEST_F(Etiquetas, BlocosTlpDaInstalacao)
{
    // The key lists the companies that use this layout, separated by semicolons. "loja a" must
    // match " LOJA A", so case and the blank after the separator do not count.
    GravaIniQuillon(u("ETIQUETAS"), u("LayoutA"), u("OUTRA; LOJA A"));
    GravaIniQuillon(u("ETIQUETAS"), u("TextoLojaA"), u("LOJA DO ZE"));
    EstadoLogin().flagEmpresa = u("loja a");
    const std::optional<LayoutTela> layout = layoutDaTela();
    // This must stop the test when no layout is found, because the lines below dereference it.
    ASSERT_EQ(layout, LayoutTela::A);
    const QStringList blocos = blocosProdutos(db(), {{1, 2}, {2, 1}, {3, 4}}, *layout, textoLojaTela(*layout));
    // Each label is a block with its own P1 line: 2 + 1 + 4 gives 7.
    EXPECT_EQ(blocos.count(u("P1")), 7);
    EXPECT_EQ(juntaLinhas(blocos).toUtf8(), dado("etiquetas_tlp_a.txt"));

    EstadoLogin().flagEmpresa = u("NENHUMA");
    EXPECT_FALSE(layoutDaTela().has_value());
}

TEST_F(Etiquetas, EtiquetasDoCadastroEntregamOArquivoAoComando)
{
    // The product as the form holds it: the codes are texts, while the price and the purchase date
    // are typed values.
    ProdutoRegistro p;
    p.cdProduto = u("123");
    p.nmProduto = u("CAMISETA POLO MASCULINA AZUL MARINHO TAMANHO GG");
    p.cdFabricante = u("7891234567895");
    p.fabricante = u("5");
    p.fornecedor = u("100");
    p.referencia = u("12345678901234567890");
    p.prateleira = u("P3");
    p.dtCompra = QDate(2024, 2, 1);
    p.preco = 59.9;
    // The quantity question is a replaceable function shared by the process. The original is kept
    // so that it can be put back at the end.
    const PedeTexto anterior = pedeTexto();
    // Answers 7 without opening a window and checks the title and the label that the user would
    // see.
    pedeTexto() = [](QWidget*, const QString& titulo, const QString& rotulo) -> std::optional<QString> {
        EXPECT_EQ(titulo, u("Quantidade de etiquetas"));
        EXPECT_EQ(rotulo, u("Quantas etiquetas deseja imprimir:"));
        return u("7");
    };
    GravaIniQuillon(u("ETIQUETAS"), u("LayoutD"), u("ZEBRA"));
    GravaIniQuillon(u("ETIQUETAS"), u("LayoutF"), u("DATAMAX"));
    struct Caso {
        const char* flag;
        int saida;          // the command's exit code; -1: no command configured
        const char* golden; // null: nothing written
        const char* mensagem;
    } casos[] = {
        {"ZEBRA", 0, "etiqueta_d.txt", "Impressão ok!"},
        {"DATAMAX", 0, "etiqueta_f.txt", "Impressão ok!"},
        {"ZEBRA", 3, nullptr, nullptr},
        {"ZEBRA", -1, nullptr, nullptr},
        {"SEM LAYOUT", 0, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.flag) + " saída " + std::to_string(c.saida));
        // The previous round's files are removed first, or a round that writes nothing would pass
        // or fail on old contents.
        QFile::remove(zv::pastas::arquivo(u("recebido.txt")));
        QFile::remove(zv::pastas::arquivo(u("execucoes.txt")));
        QFile::remove(zv::pastas::arquivo(u("etiqueta.txt")));
        // The key is emptied before each round. For the -1 case it stays empty; otherwise comando
        // fills it again.
        GravaIniQuillon(u("ETIQUETAS"), u("ComandoEtiqueta"), QString());
        if (c.saida >= 0)
            comando("ComandoEtiqueta", c.saida);
        mensagens().limpa();
        EstadoLogin().flagEmpresa = u(c.flag);
        imprimeEtiquetasRegistro(nullptr, p);

        // QByteArray compares the characters; comparing the two pointers would not.
        const bool semLayout = QByteArray(c.flag) == "SEM LAYOUT";
        if (semLayout) {
            // A company without a layout ends quietly: no message, no file and no run, even though
            // a command is configured.
            EXPECT_TRUE(mensagens().textos().isEmpty());
            EXPECT_FALSE(QFile::exists(zv::pastas::arquivo(u("etiqueta.txt"))));
            EXPECT_TRUE(ler("execucoes.txt").isEmpty());
            continue;
        }
        EXPECT_FALSE(mensagens().contem(u("Impressão ok!")) && c.mensagem == nullptr);
        // On success the written file, the copy the command received and the expected file must
        // all be equal. execucoes.txt holding exactly one path shows that the command ran once and
        // was given etiqueta.txt.
        if (c.golden) {
            EXPECT_EQ(ler("etiqueta.txt"), dado(c.golden));
            EXPECT_EQ(ler("recebido.txt"), dado(c.golden));
            EXPECT_EQ(QString::fromUtf8(ler("execucoes.txt")), zv::pastas::arquivo(u("etiqueta.txt")) + u("\n"));
            EXPECT_EQ(mensagens().textos(), QStringList{u(c.mensagem)});
        } else {
            // The size is asserted before the first record is read. A failing exit code and a
            // missing command must each give one error message; only its beginning is compared,
            // leaving the reason free.
            ASSERT_EQ(mensagens().registros().size(), 1u);
            EXPECT_EQ(mensagens().registros()[0].tipo, zv::Mensagens::Tipo::Erro);
            EXPECT_TRUE(mensagens().ultimo().startsWith(u("A impressão das etiquetas falhou: "))) << mensagens().ultimo().toStdString();
        }
    }

    // No product on the form: the warning, nothing asked.
    EstadoLogin().flagEmpresa = u("ZEBRA");
    mensagens().limpa();
    // A default-built record has no product code, which stands for a form with nothing loaded.
    imprimeEtiquetasRegistro(nullptr, ProdutoRegistro{});
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não foi lançado nenhum item para impressão das etiquetas!")});
    pedeTexto() = anterior;
}

TEST(EtiquetasCopias, LinhasImpressasPorQuantidade)
{
    // The number of printed rows is the labels divided by the labels per row, rounded up. Layout D
    // has three per row, so 4 labels need 2 rows and 7 need 3; E and F have two, so 5 need 3 and 7
    // need 4.
    struct Caso {
        LayoutRegistro layout;
        int etiquetas;
        int copias;
    } casos[] = {{LayoutRegistro::D, 1, 1}, {LayoutRegistro::D, 3, 1}, {LayoutRegistro::D, 4, 2}, {LayoutRegistro::D, 7, 3},
                 {LayoutRegistro::D, 6, 2}, {LayoutRegistro::E, 5, 3}, {LayoutRegistro::F, 7, 4}, {LayoutRegistro::H, 2, 1}};
    for (const Caso& c : casos)
        EXPECT_EQ(copiasDeEtiquetas(c.layout, c.etiquetas), c.copias) << c.etiquetas;
}

// A product's text with the command languages' own characters prints as itself: a quote or
// backslash inside EPL2 data is escaped, "^" and "~" of a ZPL field go as their codes, so the
// description never ends the data early nor starts a printer command.
TEST(EtiquetasComandos, CaracteresDosComandosNoTextoDoProduto)
{
    using namespace zv::precos::etiquetas;
    ProdutoRegistro p;
    p.cdProduto = u("123");
    p.preco = 5;
    struct Caso {
        LayoutRegistro layout;
        const char* descricao;
        const char* linha;
    };
    for (const Caso& c : {Caso{LayoutRegistro::E, "TUBO PVC 1/2\" SOLDAVEL \\ MARROM", "A362,312,0,2,1,1,N,\"TUBO PVC 1/2\\\" SOLDA\""},
                          Caso{LayoutRegistro::E, "TUBO PVC 1/2\" SOLDAVEL \\ MARROM", "A26,106,0,2,1,1,N,\"AVEL \\\\ MARROM\""},
                          Caso{LayoutRegistro::D, "PORCA ^XA~JR 1/2", "^FT582,20^ABN,11,7^FH\\^FDPORCA \\5EXA\\7EJR 1/2^FS"}}) {
        SCOPED_TRACE(c.linha);
        p.nmProduto = QString::fromLatin1(c.descricao);
        // contains compares whole lines, so position, font and escaped text must all match, not
        // just the description.
        EXPECT_TRUE(comandosRegistro(c.layout, p, 1, TextosLoja{}).contains(QString::fromLatin1(c.linha)));
    }
}

// Every sheet of labels holds the longest texts of their columns whole: a 40-character description
// on the small labels, a 40-character company name on the small specific labels, prices in the
// tens of millions, the longest address.
TEST(EtiquetasFolhas, TextosMaisLongosImpressosInteiros)
{
    using namespace zv::precos::etiquetas;
    ProdutoEtiqueta p;
    p.cdProduto = 123456;
    p.nmProduto = QStringLiteral("PARAFUSO SEXTAVADO ACO INOX M12X150MM 9");
    p.vlPreco = 12345678.91;
    PessoaEtiqueta c;
    c.nmPessoa = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA SOU9");
    c.nmLogradouro = QStringLiteral("AVENIDA GOVERNADOR AGAMENON MAGALHAES 9");
    c.nrNumero = QStringLiteral("12345");
    c.dsBairro = QStringLiteral("ESPINHEIRO DE CIMA E DE BAIXO9");
    c.dsCidade = QStringLiteral("SAO LOURENCO DA MATA DO NORTE E DO SUL 9");
    c.dsUF = QStringLiteral("PE");
    c.dsCep = QStringLiteral("50000000");
    // The specific labels receive the price as ready text, so it is given here already formatted,
    // without thousands separators.
    const LinhaEspecifica l{QStringLiteral("123456"), p.nmProduto, QStringLiteral("12345678,91"), QStringLiteral("REF-ABCDEFGHIJ12345"),
                            QStringLiteral("987654"), 1};
    std::vector<std::unique_ptr<zv::rel::Relatorio>> rs;
    rs.push_back(folhaProduto(p));
    rs.push_back(folhaPequena(p, true, true));
    rs.push_back(folhaPequena(p, false, true));
    // Two addresses on one sheet, so neighbouring labels are laid out together.
    rs.push_back(folhaEnderecos({c, c}));
    rs.push_back(folhaEnderecoDuplo(c));
    for (auto t : {TipoEspecifica::Pequena, TipoEspecifica::Preco, TipoEspecifica::SemPreco, TipoEspecifica::Referencia})
        rs.push_back(folhaEspecifica(t, l, QStringLiteral("SUPERMERCADO E MATERIAIS DE CONSTRUCAO 9")));
    // Each sheet is laid out in turn and must report no cut text. The sheet's title in the message
    // tells which one failed.
    for (auto& r : rs)
        EXPECT_EQ(zv::teste::textosCortados(*r->monta()), QStringList()) << r->titulo.toStdString();
}

} // namespace
