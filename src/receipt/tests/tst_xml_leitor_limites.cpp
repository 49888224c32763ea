// The NF-e reader against hostile files (nesting, size, element count, entities) and the access key of a
// document whose authorisation names another key.
#include "receipt/importacao/LeituraNotaXML.h"
#include "receipt/xml/LeitorNFe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::recebimento;
using namespace zv::recebimento::xml;

namespace {

// The reader's refusal of `xml`: its message (empty when it was read).
QString recusa(const QByteArray& xml)
{
    try {
        leDocumento(xml);
    } catch (const ErroXmlRecusado& e) {
        return e.mensagem();
    }
    return {};
}

QByteArray aninhado(int niveis)
{
    return QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis);
}

} // namespace

// 300 000 nested elements are refused at the depth limit with a message, and a tree that deep
// built by hand is freed without exhausting the stack; the deepest real NF-e nesting still reads.
TEST(LeitorNFeLimites, DocumentoProfundoRecusadoEArvoreLiberadaSemRecursao)
{
    const QString m = recusa(aninhado(300000));
    EXPECT_TRUE(m.contains(QStringLiteral("mais de 100 níveis"))) << m.toStdString();
    EXPECT_TRUE(recusa(aninhado(ProfundidadeMaximaXml)).isEmpty());
    EXPECT_FALSE(recusa(aninhado(ProfundidadeMaximaXml + 1)).isEmpty());

    {
        NoXml raiz;
        NoXml* no = &raiz;
        for (int i = 0; i < 300000; ++i) {
            no->filhos.append(NoXml());
            no = &no->filhos.last();
            no->nome = QStringLiteral("a");
        }
        // A copy shares the lists; both go, each list freed once.
        NoXml copia = raiz;
        EXPECT_EQ(copia.filhos.size(), 1);
    }
    SUCCEED();
}

// A document or file above 20 MB is refused before it is parsed (the file before it is read).
TEST(LeitorNFeLimites, ArquivoGrandeRecusado)
{
    QByteArray grande("<nfeProc>");
    grande += QByteArray(TamanhoMaximoXml, ' ');
    grande += "</nfeProc>";
    EXPECT_TRUE(recusa(grande).contains(QStringLiteral("uma NF-e não passa de 20 MB"))) << recusa(grande).toStdString();

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("grande.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(50LL * 1024 * 1024)); // sparse: nothing is written
    f.close();
    try {
        leArquivo(caminho);
        ADD_FAILURE() << "o arquivo de 50 MB deveria ser recusado";
    } catch (const ErroXmlRecusado& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O arquivo XML tem 50,0 MB"))) << e.mensagem().toStdString();
    }
}

// An entity the document does not declare, or one declared as external, is refused with its name;
// the predefined ones still read.
TEST(LeitorNFeLimites, EntidadeNaoDeclaradaOuExternaRecusada)
{
    const QByteArray casos[] = {
        "<NFe><infNFe><xNome>A &fornecedor; B</xNome></infNFe></NFe>",
        "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY fornecedor SYSTEM \"file:///etc/passwd\">]>"
        "<NFe><infNFe><xNome>A &fornecedor; B</xNome></infNFe></NFe>",
    };
    for (const QByteArray& xml : casos) {
        SCOPED_TRACE(xml.constData());
        const QString m = recusa(xml);
        EXPECT_TRUE(m.contains(QStringLiteral("\"&fornecedor;\""))) << m.toStdString();
    }
    const NoXml ok = leDocumento("<NFe><infNFe><xNome>A &amp; B &#231;</xNome></infNFe></NFe>");
    EXPECT_EQ(ok.textoDe(u"infNFe/xNome"), QStringLiteral("A & B ç"));
}

// Entities that expand into one another ("billion laughs") are refused naming the expansion, not
// as an undeclared entity; a small declared entity still reads.
TEST(LeitorNFeLimites, ExpansaoDeEntidadesRecusadaPeloNome)
{
    QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY r0 \"risos\">";
    for (int i = 1; i <= 9; ++i)
        xml += "<!ENTITY r" + QByteArray::number(i) + " \"" + QByteArray("&r" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    xml += "]><NFe><infNFe><xNome>&r9;</xNome></infNFe></NFe>";
    const QString m = recusa(xml);
    EXPECT_TRUE(m.contains(QStringLiteral("\"&r9;\"")) && m.contains(QStringLiteral("expansão"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("não é declarada"))) << m.toStdString();

    const NoXml ok = leDocumento("<!DOCTYPE NFe [<!ENTITY f \"Fornecedor\">]><NFe><xNome>&f; Ltda</xNome></NFe>");
    EXPECT_EQ(ok.textoDe(u"xNome"), QStringLiteral("Fornecedor Ltda"));
}

// Elements and attributes are counted: a small file of many empty elements (far under the size
// limit) is refused once it passes the bound, and a document right at the bound still reads.
TEST(LeitorNFeLimites, ElementosDemaisRecusados)
{
    const struct {
        qint64 filhos;
        int atributosNaRaiz;
        bool recusado;
    } casos[] = {
        {NosMaximosXml - 1, 0, false},
        {NosMaximosXml, 0, true},
        {NosMaximosXml - 3, 2, false},
        {NosMaximosXml - 2, 2, true},
        {5 * NosMaximosXml, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filhos);
        QByteArray xml = c.atributosNaRaiz ? QByteArray("<nfeProc a=\"1\" b=\"2\">") : QByteArray("<nfeProc>");
        xml += QByteArray("<a/>").repeated(c.filhos) + "</nfeProc>";
        ASSERT_LT(xml.size(), TamanhoMaximoXml);
        const QString m = recusa(xml);
        if (c.recusado)
            EXPECT_TRUE(m.contains(QStringLiteral("mais de 400.000 elementos e atributos"))) << m.toStdString();
        else
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    }
}

// An element with more attributes than any NF-e element has is refused from the text, before the
// parser compares them all with one another; quotes, comments and character data hold no
// attributes of their own.
TEST(LeitorNFeLimites, ElementoComAtributosDemaisRecusado)
{
    const auto elemento = [](int atributos) {
        QByteArray e = "<NFe>\n<!-- a=1 b=2 '> --><infNFe";
        for (int i = 0; i < atributos; ++i)
            e += " a" + QByteArray::number(i) + "=\"x='>'\"";
        return e + "><![CDATA[ <x a=1 b=2> ]]></infNFe></NFe>";
    };
    EXPECT_TRUE(recusa(elemento(AtributosMaximosXml)).isEmpty()) << recusa(elemento(AtributosMaximosXml)).toStdString();
    const QString m = recusa(elemento(AtributosMaximosXml + 1));
    EXPECT_TRUE(m.contains(QStringLiteral("mais de 100 atributos (linha 2)"))) << m.toStdString();
    const NoXml ok = leDocumento(elemento(3));
    EXPECT_EQ(ok.filho(u"infNFe")->atributo(u"a2"), QStringLiteral("x='>'"));
}

// The key is the document's own infNFe/@Id; an authorisation naming another key is reported and
// not taken; equal keys, or no Id at all, say nothing.
TEST(LeitorNFeLimites, ChaveDoProtocoloDiferenteDaNota)
{
    const QString k1 = QStringLiteral("35230511222333000181550010000047111000047110");
    const QString k2 = QStringLiteral("35230511222333000181550010000099991000099990");
    const auto nota = [](const QString& id, const QString& chNFe) {
        const QString t = QStringLiteral("<nfeProc><NFe><infNFe%1><ide><nNF>4711</nNF><dhEmi>2023-05-26T10:00:00-03:00</dhEmi></ide>"
                                         "<emit><CNPJ>11222333000181</CNPJ></emit><dest><CNPJ>1</CNPJ></dest>"
                                         "<det><prod><cProd>1</cProd><xProd>ITEM</xProd><qCom>1</qCom><vUnCom>1</vUnCom></prod></det>"
                                         "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
                                         "</infNFe></NFe><protNFe><infProt><chNFe>%2</chNFe></infProt></protNFe></nfeProc>")
                              .arg(id.isEmpty() ? QString() : QStringLiteral(" Id=\"NFe%1\"").arg(id), chNFe);
        return importacao::leNotaXML(leDocumento(t.toUtf8()), {});
    };
    const importacao::NotaXML diferente = nota(k1, k2);
    EXPECT_EQ(diferente.nota.cabecalho.chave, k1);
    EXPECT_TRUE(diferente.avisoChave.contains(k1) && diferente.avisoChave.contains(k2)) << diferente.avisoChave.toStdString();

    const importacao::NotaXML igual = nota(k1, k1);
    EXPECT_EQ(igual.nota.cabecalho.chave, k1);
    EXPECT_TRUE(igual.avisoChave.isEmpty());

    const importacao::NotaXML semId = nota({}, k2);
    EXPECT_EQ(semId.nota.cabecalho.chave, k2);
    EXPECT_TRUE(semId.avisoChave.isEmpty());
}
