/*
 * Prepares a database with one complete pre-sale and gives slip tests the means to print it and
 * compare the result with stored text. SetUp writes the registries, the order, its items and the
 * store settings; a test then adjusts single columns through configura or orcamento. The composed
 * entries go through impresso, which sends them down the real print path and reads back the file,
 * while dourado loads the expected lines. Both end as plain lists of lines that comparaLinhas
 * checks against each other.
 */
#pragma once
#include "platform/core/Pastas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/ImpressaoBalcao.h"
#include "platform/text/TagsImpressora.h"
#include "platform/text/Win1252.h"
#include "TesteDominio.h"

#include <QDate>
#include <QFile>
#include <QStringList>

namespace zv::teste {

// The pre-sale of the slip tests: number 123 of 15/03/2026, salesman 5, customer 7 with address and
// nickname, items 10 (2 × 12,95 sold at 11,00, shelf A1) and 9 (1,5 × 4,00, shelf B2) and one
// cancelled item of product 9 that no slip shows, payment code 3, card text "3X", a note, 10 %
// discount stored; the store's name, 65-character address, 100-character promotional message and
// the payment form switched on.
class TesteComprovante : public TesteDominio {
protected:
    // Literals are decoded as UTF-8 so that accented text such as "JOÃO AÇÃO" reaches the database
    // intact; reading the same bytes as Latin-1 would turn each accented letter into two
    // characters.
    static QString u(const char* texto) { return QString::fromUtf8(texto); }

    void SetUp() override
    {
        // The base fixture goes first, because the inserts below need the database connection it
        // provides.
        TesteDominio::SetUp();
        // The fracionado flag is 1 for UN and 0 for KG; product 9 is sold by KG, which suits its
        // quantity of 1.5.
        sql(u("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES "
              "('UN', 'UNIDADE', 1, 1), ('KG', 'QUILO', 0, 2)"));
        sql(u("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 18, 0)"));
        insere("Pessoa", {{"cdPessoa", 5}, {"nmPessoa", u("MARIA")}, {"Ser", u("U")}, {"Existir", u("F")}, {"dsAtivo", u("S")}});
        insere("Funcionario", {{"cdPessoa", 5}, {"nmFuncionario", u("MARIA VENDEDORA")}});
        insere("Pessoa", {{"cdPessoa", 7}, {"nmPessoa", u("JOÃO AÇÃO DA SILVA")}, {"Ser", u("C")}, {"Existir", u("F")},
                          {"dsAtivo", u("S")}});
        insere("Cliente", {{"cdPessoa", 7}});
        // The nickname "JOTA" is kept in dsNaturalidade, whatever the column's name suggests.
        insere("P_Fisica", {{"cdPessoa", 7}, {"dsNaturalidade", u("JOTA")}});
        insere("Endereco", {{"cdPessoa", 7}, {"nmLogradouro", u("RUA A")}, {"nrNumero", u("10")}, {"dsBairro", u("CENTRO")},
                            {"dsCidade", u("ARACAJU")}, {"dsUf", u("SE")}});
        // Person 20 is registered but not tied to the order, whose cdProfissional is 0 below. A
        // test that wants the professional on the slip has to set that column to 20 through
        // orcamento.
        insere("Pessoa", {{"cdPessoa", 20}, {"nmPessoa", u("DRA. HELENA DE ALMEIDA CARVALHO SANTOS")}, {"Ser", u("D")},
                          {"Existir", u("F")}, {"dsAtivo", u("S")}});
        insere("Profissional", {{"cdPessoa", 20}});
        // The two names sit at opposite ends for column layout: this one has 40 characters, the
        // next one 4.
        produto(10, u("PARAFUSO SEXTAVADO INOX 1/4 COM ARRUELAS"), u("PS-14"), u("INT-10"), u("UN"), u("A1"));
        produto(9, u("COLA"), u("CL"), u("INT-9"), u("KG"), u("B2"));
        insere("Orcamento", {{"nrOrcamento", 123}, {"cdPessoa", 5}, {"cdCliente", 7}, {"dtEmissao", QDate(2026, 3, 15)},
                             {"nrDesconto", 10.0}, {"dsImpresso", u("N")}, {"dsFormatacao", u("3")},
                             {"dsFPagamento", u("3X")}, {"cdLista", u("")}, {"nrObjeto", 0}, {"cdProfissional", 0}});
        insere("MemoOrcamento", {{"nrOrcamento", 123}, {"dsMemo", u("ENTREGAR À TARDE")}});
        // The live items come to 2 × 11.00 + 1.5 × 4.00 = 28.00 net and 2 × 12.95 + 1.5 × 4.00 =
        // 31.90 gross; the cancelled third line would add 4.00 to either sum if it were counted.
        item(1, 10, 2, 11.0, 12.95);
        item(2, 9, 1.5, 4.0, 4.0);
        item(3, 9, 1, 4.0, 4.0, "C");
        configura("nmEmpresa", u("Loja Zivavideze"));
        configura("dsEndereco", u("AVENIDA BARAO DE MARUIM 1500 SALA 12 BLOCO B EDIFICIO ATLANTICO S"));
        configura("dsObsPrevenda", u("PROMOCAO DE VERAO: LEVE 3 PAGUE 2 EM TODA A LINHA DE TINTAS E VERNIZES ATE O FIM DO "
                                     "MES. APROVEITE!!"));
        configura("campo_7", u("S"));
    }

    void produto(int cd, const QString& nome, const QString& referencia, const QString& interna, const QString& unidade,
                 const QString& prateleira)
    {
        // The registry price is a fixed 1.00, unlike any price on the order's lines, so a slip
        // that took its price from the product instead of the line would differ visibly.
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", nome}, {"dsReferencia", referencia}, {"cdCodigoDic", interna},
                           {"dsUnidade", unidade}, {"dsPrateleira", prateleira}, {"dsAtivo", u("S")},
                           {"dsCodTributacao", u("01")}, {"dsTIPO_ITEM", u("00")}, {"tipoComposicao", 0},
                           {"nrQtdReal", 100.0}, {"vlPreco", 1.0}});
        insere("ItePromocao", {{"cdProduto", cd}, {"dsPromocao", u("N")}, {"vlPreco", 0}, {"vlAtacado", 0}});
    }
    // The net unit price goes to vlPreco and the gross one to vlDesconto, which therefore holds a
    // price and not a discount amount.
    void item(int posicao, int produto, double qtd, double liquido, double bruto, const char* situacao = "")
    {
        insere("IteOrcamento", {{"nrOrcamento", 123}, {"cdIteLcto", posicao}, {"cdProduto", produto}, {"nrQtd", qtd},
                                {"vlPreco", liquido}, {"vlDesconto", bruto}, {"dsSituacao", u(situacao)}});
    }
    void configura(const char* coluna, const QVariant& valor)
    {
        // The column name is pasted into the text because SQL cannot bind identifiers, so pass
        // only literal names; the value is bound. There is no WHERE, so every row of Configuracao
        // changes, and an empty table would stay empty.
        sql(u("UPDATE Configuracao SET %1 = :v").arg(QString::fromLatin1(coluna)), {{"v", valor}});
    }
    void orcamento(const char* coluna, const QVariant& valor)
    {
        sql(u("UPDATE Orcamento SET %1 = :v WHERE nrOrcamento = 123").arg(QString::fromLatin1(coluna)), {{"v", valor}});
    }

    // The slip as it reaches the printer: handed to the print command of Quillon.ini (here one
    // that only succeeds) and read back from the Texto.txt it received.
    QStringList impresso(const QStringList& entradas)
    {
        // The command has to be in the ini before the print call below.
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), u("true"));
        ImprimeTextoBalcao(entradas);
        QFile f(zv::pastas::arquivo(u("Texto.txt")));
        // Failure comes back as a line of text, so the later comparison shows the reason instead
        // of an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {u("(Texto.txt não foi gravado)")};
        // Text ending in a line break splits into one extra empty piece: "a\r\nb\r\n" gives "a",
        // "b" and "". Only that last piece is dropped, so blank lines the slip itself ends with
        // still count.
        QStringList linhas = zv::win1252::decodifica(f.readAll()).split(u("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }
    // A golden file of src/domain/tests/dados, one line per paper line.
    static QStringList dourado(const char* nome)
    {
        // ZV_DADOS_TESTE must be defined by the build as a string literal, since it is joined to
        // "/" at compile time.
        QFile f(QStringLiteral(ZV_DADOS_TESTE "/") + QString::fromLatin1(nome));
        if (!f.open(QIODevice::ReadOnly))
            return {u("(arquivo %1 não encontrado)").arg(QString::fromLatin1(nome))};
        // The split is on the line feed alone and the file is opened without text mode, so a
        // golden file saved with CRLF would keep a carriage return on each line and match nothing.
        QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }
    // Line for line, so a failure names the first line that differs.
    static void comparaLinhas(const QStringList& obtido, const QStringList& esperado)
    {
        // Running to the longer size catches missing and surplus lines alike, as value() supplies
        // "(sem linha)" past the end of a list. ASSERT_EQ leaves only this function, so the
        // calling test goes on after a mismatch.
        for (qsizetype i = 0; i < std::max(obtido.size(), esperado.size()); ++i)
            ASSERT_EQ(obtido.value(i, u("(sem linha)")).toStdString(), esperado.value(i, u("(sem linha)")).toStdString())
                << "linha " << i + 1;
    }
};

} // namespace zv::teste
