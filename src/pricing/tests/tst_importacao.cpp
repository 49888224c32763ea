// The product file import: reading Produtos.txt, the fiscal classification check, the tax
// situation conversion, and the writes of a file in one transaction (matched products updated
// with their own promotion rows, new products with consecutive codes, a failing line leaving
// nothing, a line without its key refused).
#include "pricing/importacao/ImportaProdutos.h"

#include "platform/core/Erro.h"
#include "TestePrecos.h"
#include "TextoTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace zv::precos::importacao;
using zv::teste::u;

namespace {

// A file line with the given fields (counted from 1), the others empty.
QString linha(const std::map<int, const char*>& campos)
{
    QStringList l;
    for (int i = 1; i <= CamposPorLinha; ++i) {
        const auto c = campos.find(i);
        l << (c == campos.end() ? QString() : u(c->second));
    }
    return l.join(QLatin1Char('|'));
}

// The lines of a file as the import visits them: number in the file, fields.
QList<std::pair<int, QStringList>> linhasDe(const ArquivoProdutos& a)
{
    QList<std::pair<int, QStringList>> r;
    a.percorre([&](int n, const QStringList& campos) { r.append({n, campos}); });
    EXPECT_EQ(a.linhas(), r.size());
    return r;
}

TEST(ArquivoProdutos, LinhasECampos)
{
    // UTF-8 byte-order mark, the three line ends, blanks and control characters around fields,
    // a short line and text after the 52nd field.
    QByteArray bytes = "\xEF\xBB\xBF";
    bytes += " 7 |\tCAFÉ \x01| 1,50\r\n";
    bytes += "8|A\n9|B\r";
    bytes += (linha({{1, "10"}, {52, "00"}}) + u("|ignorado")).toUtf8();
    const auto l = linhasDe(ArquivoProdutos(bytes));
    ASSERT_EQ(l.size(), 4);
    for (const auto& [n, campos] : l)
        EXPECT_EQ(campos.size(), CamposPorLinha);
    EXPECT_EQ(l[0].second.mid(0, 4), (QStringList{u("7"), u("CAFÉ"), u("1,50"), QString()}));
    EXPECT_EQ(l[1].second.at(1), u("A"));
    EXPECT_EQ(l[2].second.at(0), u("9"));
    EXPECT_EQ(l[3].second.at(51), u("00"));
    EXPECT_EQ(l[3].first, 4);

    // Without a mark the file is Windows-1252; empty lines and lines of blanks are skipped, the
    // others keep their number in the file; a line of separators only is a line.
    const auto w = linhasDe(ArquivoProdutos(QByteArray("1|A\xC7\xDAO\r\n\r\n \t\r\r\n||\n2|B\r\n\n\n")));
    ASSERT_EQ(w.size(), 3);
    EXPECT_EQ(w[0].second.at(1), u("AÇÚO"));
    EXPECT_EQ(w[1].first, 5);
    EXPECT_TRUE(w[1].second.join(QString()).isEmpty());
    EXPECT_EQ(w[2].first, 6);
    EXPECT_EQ(w[2].second.at(1), u("B"));
    // A file of empty lines only has none.
    EXPECT_EQ(ArquivoProdutos(QByteArray(100000, '\n')).linhas(), 0);
}

TEST(ArquivoProdutos, ArquivoMaiorQueOLimiteERecusadoSemLer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(u("Produtos.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1|A\r\n2|B\r\n"); // 10 bytes
    f.close();
    EXPECT_EQ(ArquivoProdutos::abre(caminho, 10).linhas(), 2);
    EXPECT_THROW(ArquivoProdutos::abre(caminho, 9), zv::Erro);
    // The stated limit: one byte past it is refused before anything is read (the file is sparse).
    ASSERT_TRUE(f.resize(TamanhoMaximoArquivo + 1));
    try {
        ArquivoProdutos::abre(caminho);
        ADD_FAILURE() << "o arquivo devia ser recusado";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(u("mais do que os 50 MB que a atualização aceita"))) << e.mensagem().toStdString();
    }
    // A path that is no file has no lines.
    EXPECT_EQ(ArquivoProdutos::abre(dir.filePath(u("nenhum.txt"))).linhas(), 0);
}

TEST(ArquivoProdutos, SituacaoTributariaPeloRegime)
{
    struct Caso {
        const char* cst;
        const char* regime;
        const char* esperado;
    } casos[] = {{"000", "S", "0102"}, {"110", "S", "1102"}, {"250", "S", "2102"}, {"040", "S", "0400"}, {"060", "S", "0500"},
                 {"070", "S", "0500"}, {"090", "S", "0900"}, {"041", "S", "041"},  {"0400", "N", "040"}, {"0300", "N", "040"},
                 {"0500", "N", "060"}, {"0102", "N", "000"}, {"2900", "N", "290"}, {"0101", "N", "000"}, {"000", "N", "000"},
                 {"0102", "S", "0102"}, {"", "S", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(converteSituacaoTributaria(u(c.cst), u(c.regime)), u(c.esperado)) << c.cst << " " << c.regime;
}

class Importacao : public TestePrecos {
protected:
    void SetUp() override
    {
        TestePrecos::SetUp();
        insere("ClFiscal", {{"cdCodigo", 5}, {"cdClassificacao", "22021000"}});
        insere("Fornecedor", {{"cdPessoa", 100}, {"dsFlag", "N"}});
        insere("SubGrupo", {{"cdSubGrupo", 3}, {"nmSubGrupo", "SUCOS"}, {"cdGrupo", 1}});
        insere("Unidade", {{"dsUnidade", "UN"}, {"dsDescricaoUnidade", "Unidade"}, {"fracionado", 0}});
        // The file's code 1 is another product here; the file's barcode finds product 10.
        produto(1, u("OUTRO PRODUTO"), 3.0);
        produto(10, u("REFRIGERANTE"), 5.0);
        sql(u("UPDATE Produto SET cdFabricante = '7891000000010' WHERE cdProduto = 10"));
        sql(u("UPDATE ItePromocao SET vlPreco = 2.5, dsPromocao = 'S' WHERE cdProduto = 1"));
        padroes.grupo = 2;
        padroes.fabricante = 100;
        padroes.fornecedor = 100;
        padroes.subGrupo = 3;
        padroes.aliquota = u("01");
    }
    ResultadoImportacao importa(const QStringList& texto, ModoAtualizacao modo)
    {
        return zv::precos::importacao::importa(db(), ArquivoProdutos(texto.join(u("\r\n")).toUtf8().prepend("\xEF\xBB\xBF")), modo,
                                               padroes, u("N"), QDate(2026, 12, 15), 1);
    }
    // The message of an import that must fail, and that it changed nothing.
    QString falha(const QStringList& texto, ModoAtualizacao modo)
    {
        const int produtos = conta(u("Produto")), promocoes = conta(u("ItePromocao")), unidades = conta(u("Unidade")),
                  eventos = conta(u("LogEventos"));
        const QString nome10 = um(u("SELECT nmProduto FROM Produto WHERE cdProduto = 10")).toString();
        QString mensagem;
        try {
            importa(texto, modo);
            ADD_FAILURE() << "a importação devia falhar";
        } catch (const zv::Erro& e) {
            mensagem = e.mensagem();
        }
        EXPECT_EQ(conta(u("Produto")), produtos);
        EXPECT_EQ(conta(u("ItePromocao")), promocoes);
        EXPECT_EQ(conta(u("Unidade")), unidades);
        EXPECT_EQ(um(u("SELECT nmProduto FROM Produto WHERE cdProduto = 10")).toString(), nome10);
        EXPECT_EQ(conta(u("LogEventos")), eventos);
        return mensagem;
    }
    QVariant promocao(const char* coluna, int cd)
    {
        return um(u("SELECT %1 FROM ItePromocao WHERE cdProduto = :c").arg(QLatin1String(coluna)), {{"c", cd}});
    }

    PadroesImportacao padroes;
    const QStringList tresLinhas = {
        linha({{1, "1"}, {2, "REFRIGERANTE 2L"}, {3, "7,49"}, {6, "UN"}, {7, "789 1000 000010"}, {8, "0,00"}, {9, "01/12/2026"},
               {11, "S"}, {33, "6,99"}, {34, "01/12/2026"}, {35, "31/12/2026"}, {36, "S"}, {45, "LIMPEZA"}, {50, "5"}}),
        linha({{1, "900"}, {2, "SUCO DE UVA"}, {3, "0,00"}, {6, "CX"}, {7, "7891000000027"}, {16, "SU-1"}, {31, "0500"},
               {46, "SUCOS"}, {48, "FORNECEDOR A"}}),
        linha({{1, "901"}, {2, "SUCO DE MACA"}, {3, "0"}, {6, "CX"}, {7, "7891000000034"}, {41, "0,00"}, {19, "1"}}),
    };
};

TEST_F(Importacao, AtualizaPeloCodigoDeBarrasEInsereComCodigosSeguidos)
{
    const ResultadoImportacao r = importa(tresLinhas, ModoAtualizacao::CodigoBarras);
    EXPECT_EQ(r.alterados, 1);
    EXPECT_EQ(r.novos, (QList<int>{11, 12}));

    // The matched product and its own promotion row; the row of the file's code 1 stays.
    EXPECT_EQ(um(u("SELECT nmProduto FROM Produto WHERE cdProduto = 10")).toString(), u("REFRIGERANTE 2L"));
    EXPECT_DOUBLE_EQ(preco("vlPreco", 10), 7.49);
    // The pending prices follow, so the re-marking list does not offer the old price back.
    EXPECT_DOUBLE_EQ(preco("vlPrecoNovo", 10), 7.49);
    EXPECT_DOUBLE_EQ(preco("vlAtacadoNovo", 10), preco("vlAtacado", 10));
    EXPECT_DOUBLE_EQ(preco("vlCompra", 10), 0.01);
    EXPECT_EQ(um(u("SELECT cdGrupo FROM Produto WHERE cdProduto = 10")).toInt(), 2);
    EXPECT_EQ(um(u("SELECT cdClassificacaoFiscal FROM Produto WHERE cdProduto = 10")).toInt(), 5);
    EXPECT_DOUBLE_EQ(promocao("vlPreco", 10).toDouble(), 6.99);
    EXPECT_EQ(promocao("dsPromocao", 10).toString(), u("S"));
    EXPECT_EQ(zv::db::momentoDe(promocao("dtFim", 10)).date(), QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(promocao("vlPreco", 1).toDouble(), 2.5);
    EXPECT_EQ(promocao("dsPromocao", 1).toString(), u("S"));
    EXPECT_EQ(um(u("SELECT nmProduto FROM Produto WHERE cdProduto = 1")).toString(), u("OUTRO PRODUTO"));

    // The new products: prices ("0,00" is a cent, "0" is zero), look-ups, defaults, unit made once.
    EXPECT_DOUBLE_EQ(preco("vlPreco", 11), 0.01);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 12), 0);
    EXPECT_DOUBLE_EQ(preco("vlAtacado", 12), 0.01);
    EXPECT_EQ(um(u("SELECT cdSubGrupo FROM Produto WHERE cdProduto = 11")).toInt(), 3);
    EXPECT_EQ(um(u("SELECT cdPessoa FROM Produto WHERE cdProduto = 11")).toInt(), 100);
    EXPECT_EQ(um(u("SELECT cdGrupo FROM Produto WHERE cdProduto = 11")).toInt(), 2);
    EXPECT_EQ(um(u("SELECT cdGrupo FROM Produto WHERE cdProduto = 12")).toInt(), 1);
    EXPECT_EQ(um(u("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = 11")).toString(), u("060"));
    EXPECT_EQ(um(u("SELECT dsAtivo FROM Produto WHERE cdProduto = 12")).toString(), u("S"));
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtAlteracao FROM Produto WHERE cdProduto = 12"))).date(), QDate(2026, 12, 15));
    EXPECT_EQ(promocao("dsPromocao", 12).toString(), u("N"));
    EXPECT_EQ(conta(u("Unidade WHERE dsUnidade = 'CX' AND dsDescricaoUnidade = 'CX.'")), 1);
    EXPECT_EQ(eventos(), QStringList{u("Atualização dos produtos via TXT")});
}

TEST_F(Importacao, FalhaDeUmaLinhaDesfazTudoENomeiaALinha)
{
    QStringList texto = tresLinhas;
    texto[2] = linha({{1, "901"}, {2, "SUCO DE MACA"}, {7, "7891000000034"}, {9, "31/02/2026"}});
    const QString m = falha(texto, ModoAtualizacao::CodigoBarras);
    EXPECT_TRUE(m.startsWith(u("Atualização cancelada! Código do Produto: 901. Linha: 3 "))) << m.toStdString();
    EXPECT_TRUE(m.contains(u("31/02/2026"))) << m.toStdString();
}

TEST_F(Importacao, LinhaRecusadaNomeiaCampoELinha)
{
    // Two products without barcode nor reference would all take a line without its key.
    produto(20, u("SEM CHAVE A"), 1.0);
    produto(21, u("SEM CHAVE B"), 1.0);
    sql(u("UPDATE Produto SET dsReferencia = '' WHERE cdProduto IN (20, 21)"));
    const std::string nomeLongo(300, 'N'), embalagemLonga(16, 'E');
    // The hostile lines match product 10 by its barcode: refused before anything is written.
    struct Caso {
        ModoAtualizacao modo;
        std::map<int, const char*> campos;
        const char* motivo;
    } casos[] = {
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {7, "   "}, {16, "R20"}}, "código de barras"},
        {ModoAtualizacao::Referencia, {{1, "5"}, {2, "SOBRESCREVE"}, {7, "7891000000010"}}, "referência"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {3, "-10,00"}, {7, "7891000000010"}},
         "\"Preço de varejo (campo 3)\" não pode ser negativo (-10,00)"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {4, "-7"}, {7, "7891000000010"}},
         "Estoque mínimo (campo 4)"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {8, "-0,01"}, {7, "7891000000010"}},
         "\"Preço de compra (campo 8)\" não pode ser negativo"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, nomeLongo.c_str()}, {7, "7891000000010"}},
         "\"Nome (campo 2)\" tem 300 caracteres; o máximo é 40"},
        {ModoAtualizacao::Descricao, {{1, "5"}, {2, "NOVO"}, {13, embalagemLonga.c_str()}}, "\"Embalagem (campo 13)\" tem 16"},
        // Every text the line writes is named by its field, in the product and in its promotion row.
        {ModoAtualizacao::Descricao, {{1, "5"}, {2, "NOVO"}, {36, "SIM"}}, "\"Em promoção (campo 36)\" tem 3"},
        {ModoAtualizacao::Descricao, {{1, "5"}, {2, "NOVO"}, {52, "000"}}, "\"Tipo do item (campo 52)\" tem 3"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {7, "7891000000010"}, {25, "ISENTO DE PIS"}},
         "\"PIS/COFINS (campo 25)\" tem 13"},
        {ModoAtualizacao::Descricao, {{1, "5"}, {2, "NOVO"}, {7, "78910000000101234"}}, "\"Código de barras (campo 7)\" tem 17"},
        // A line without a name (as every line of a file of another layout) blanks no name.
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {3, "1,00"}, {7, "7891000000010"}}, "não tem o nome do produto (campo 2)"},
        {ModoAtualizacao::Descricao, {{1, "5"}, {3, "7,49"}}, "não tem o nome do produto (campo 2)"},
        // The file writes numbers with the decimal comma and no points: "1.234" is refused, never
        // a price of 1,234; a letter O for a zero or an exponent likewise.
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {3, "1.234"}, {7, "7891000000010"}},
         "\"1.234\" não é um número válido no campo \"Preço de varejo\" do arquivo"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {5, "1.000"}, {7, "7891000000010"}},
         "\"1.000\" não é um número válido no campo \"Estoque máximo\" do arquivo"},
        {ModoAtualizacao::CodigoBarras, {{1, "5"}, {2, "SOBRESCREVE"}, {8, "12,5O"}, {7, "7891000000010"}},
         "\"12,5O\" não é um número válido no campo \"Preço de compra\" do arquivo"},
        {ModoAtualizacao::Descricao, {{1, "5"}, {2, "NOVO"}, {41, "1e3"}}, "\"1e3\" não é um número válido"},
    };
    for (const Caso& c : casos) {
        const QString m = falha({linha({{1, "7"}, {2, "PRIMEIRA"}, {7, "7891000000099"}, {16, "R99"}}), linha(c.campos)}, c.modo);
        EXPECT_TRUE(m.startsWith(u("Atualização cancelada! Código do Produto: 5. Linha: 2 "))) << m.toStdString();
        EXPECT_TRUE(m.contains(u(c.motivo))) << m.toStdString();
        EXPECT_EQ(conta(u("Produto WHERE nmProduto = 'SOBRESCREVE'")), 0);
        EXPECT_EQ(conta(u("Produto WHERE vlPreco < 0 OR nrQtdMinima < 0")), 0);
    }
}

TEST_F(Importacao, ModoCodigoUsaOCodigoDoArquivo)
{
    const ResultadoImportacao r = importa({linha({{1, "10"}, {2, "PELO CODIGO"}, {3, "1,00"}, {7, "1 2 3"}, {16, "NOVA"}}),
                                           linha({{1, "77"}, {2, "NOVO 77"}, {3, "2,00"}})},
                                          ModoAtualizacao::Codigo);
    EXPECT_EQ(r.alterados, 1);
    EXPECT_EQ(r.novos, QList<int>{77});
    EXPECT_EQ(um(u("SELECT cdFabricante FROM Produto WHERE cdProduto = 10")).toString(), u("123"));
    EXPECT_EQ(um(u("SELECT dsReferencia FROM Produto WHERE cdProduto = 10")).toString(), u("NOVA"));
    // Empty lines are skipped; a line without a code has none in this mode, named by its number in the file.
    const QString m = falha({linha({{1, "78"}, {2, "NOVO 78"}}), QString(), u(" \t"), linha({{2, "SEM CODIGO"}})},
                            ModoAtualizacao::Codigo);
    EXPECT_TRUE(m.startsWith(u("Atualização cancelada! Código do Produto: . Linha: 4 "))) << m.toStdString();
    importa({QString(), linha({{1, "80"}, {2, "NOVO 80"}}), QString()}, ModoAtualizacao::Codigo);
    EXPECT_EQ(conta(u("Produto WHERE cdProduto = 80")), 1);
    // No product is made with a code of zero or less.
    for (const char* codigo : {"0", "-3"}) {
        const QString z = falha({linha({{1, codigo}, {2, "SEM CODIGO VALIDO"}})}, ModoAtualizacao::Codigo);
        EXPECT_TRUE(z.endsWith(u("O código do produto (campo 1) deve ser maior que zero."))) << z.toStdString();
    }
}

// A default tax-rate code that no tax-rate row has is refused where a line needs it: a product
// named by no tax-rate row could not be opened anywhere.
TEST_F(Importacao, AliquotaPadraoNaoCadastradaRecusada)
{
    padroes.aliquota = u("77");
    const QString m = falha({linha({{1, "5"}, {2, "NOVO"}, {20, "01"}}), linha({{1, "6"}, {2, "OUTRO NOVO"}, {20, "99"}})},
                            ModoAtualizacao::Descricao);
    EXPECT_TRUE(m.startsWith(u("Atualização cancelada! Código do Produto: 6. Linha: 2 "))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(u("A alíquota padrão \"77\" não está cadastrada."))) << m.toStdString();
}

TEST_F(Importacao, ClassificacoesFiscaisAusentes)
{
    const ArquivoProdutos linhas(QStringList{linha({{29, "NCM A"}, {50, "8"}}), linha({{29, "NCM B"}, {50, "8"}}),
                                                            linha({{50, "5"}}), linha({{50, "-1"}}), linha({{50, "x"}}),
                                                            linha({{29, "NCM C"}, {50, "9"}})}
                                                    .join(u("\n"))
                                                    .toUtf8()
                                                    .prepend("\xEF\xBB\xBF"));
    EXPECT_EQ(classificacoesAusentes(db(), linhas), (QStringList{u("8 - NCM A"), u("9 - NCM C")}));
}

} // namespace

