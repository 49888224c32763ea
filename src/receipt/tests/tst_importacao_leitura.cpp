// Reading the supplier's NF-e into the mapping form's rows, the invoice number and company-data
// helpers of the import, and the conversions of the transfer.
#include "EntradaTelaTeste.h"
#include "platform/core/Erro.h"
#include "receipt/importacao/AuxiliaresImportacao.h"
#include "receipt/importacao/LeituraNotaXML.h"
#include "receipt/importacao/TransferenciaNfe.h"
#include "receipt/xml/LeitorNFe.h"

#include <QDir>
#include <QFileInfo>

using namespace zv::recebimento;
using zv::teste::arquivoNota;
using zv::recebimento::importacao::adicionarPontoLancamento;
using zv::recebimento::importacao::CompletaCNPJ;
using zv::recebimento::importacao::CompletaInscricaoEstadual;
using zv::recebimento::importacao::CompletaRazaoSocial;
using zv::recebimento::importacao::FormataValor;
using zv::recebimento::importacao::indiceFrete;
using zv::recebimento::importacao::leNotaXML;
using zv::recebimento::importacao::mesmoDestinatario;
using zv::recebimento::importacao::NotaXML;
using zv::recebimento::importacao::numeroNotaEntrada;
using zv::recebimento::importacao::unidadeDaNota;
using zv::recebimento::importacao::valorEstrito;

namespace {

// Runs the fixture file through the same two steps as the inline documents below: parse the XML,
// then turn it into the header and item rows.
NotaXML leArquivoNota() { return leNotaXML(xml::leArquivo(arquivoNota()), {}); }

// A distribution file with one item: `emit` completes the issuer (CNPJ, CRT …), `det` is the item.
NotaXML leItem(const QString& emit, const QString& det, const QString& ide = QStringLiteral("<nNF>12</nNF><dEmi>2009-11-03</dEmi>"))
{
    // The text keeps the nfeProc and protNFe wrapper that the reader requires, so a test varies
    // just the issuer, the item or the identification. The three-argument arg() replaces all
    // places in one pass, so a percent sign inside an inserted fragment is not taken for another
    // place.
    const QString texto = QStringLiteral("<nfeProc><NFe><infNFe><ide>%1</ide><emit><CNPJ>11222333000181</CNPJ>%2</emit>"
                                         "<dest><CNPJ>1</CNPJ></dest>%3<total><ICMSTot><vProd>100.00</vProd><vNF>100.00</vNF>"
                                         "</ICMSTot></total><transp><modFrete>0</modFrete></transp></infNFe></NFe>"
                                         "<protNFe><infProt><chNFe>K</chNFe></infProt></protNFe></nfeProc>")
                              .arg(ide, emit, det);
    return leNotaXML(xml::leDocumento(texto.toUtf8()), {});
}

QString prod(const QString& extra)
{
    // A consistent base item: 12.5 x 8.00 = 100.00, matching the totals in leItem. The unit M³ is
    // there for the unit conversion, and `extra` lands after the last field, inside prod.
    return QStringLiteral("<cProd>X9</cProd><cEAN>SEM GTIN</cEAN><xProd>ITEM</xProd><NCM>1</NCM><CFOP>5102</CFOP><uCom>M³</uCom>"
                          "<qCom>12.5000</qCom><vUnCom>8.0000</vUnCom><vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib>")
        + extra;
}

} // namespace

// The fixture invoice: header, totals, the three rows, the batches of row 1 and the access key.
TEST(ImportacaoLeitura, NotaDeDistribuicao)
{
    const NotaXML n = leArquivoNota();
    const CabecalhoNotaImportada& c = n.nota.cabecalho;
    // The number is padded to nine digits, the width it also has inside the access key.
    EXPECT_EQ(c.nrNota, QStringLiteral("000004711"));
    EXPECT_EQ(c.dtEmissao, QDate(2023, 5, 26));
    EXPECT_EQ(c.modFrete, QStringLiteral("9"));
    EXPECT_EQ(c.for_CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.nmEmitente, QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(c.chave, QStringLiteral("35230511222333000181550010000047111000047110"));
    // Model 55 and series 1 agree with the digits that follow the issuer's CNPJ in the access key,
    // 55 and 001.
    EXPECT_EQ(c.modelo, QStringLiteral("55"));
    EXPECT_EQ(c.serie, QStringLiteral("1"));
    EXPECT_EQ(n.documentoDestinatario, QStringLiteral("99888777000166"));
    // Amounts are kept as text with a decimal comma. The figures fit together: 18% of 85,00 is
    // 15,30, and 95,00 less the 2,00 discount is 93,00.
    EXPECT_EQ(c.vBC, QStringLiteral("85,00"));
    EXPECT_EQ(c.vICMS, QStringLiteral("15,30"));
    EXPECT_EQ(c.vProd, QStringLiteral("95,00"));
    EXPECT_EQ(c.vDesc, QStringLiteral("2,00"));
    EXPECT_EQ(c.vNF, QStringLiteral("93,00"));
    EXPECT_FALSE(n.vServico);
    ASSERT_EQ(n.nota.itens.size(), 3);

    const ItemNotaImportada& a = n.nota.itens[0];
    EXPECT_EQ(a[colnf::Chave], QStringLiteral("A1"));
    // Reading does not look up the store's products, so the own code starts as the unlinked marker
    // and is filled at a later stage.
    EXPECT_EQ(a[colnf::CodProprio], NaoVinculado);
    // Quantities carry four decimals and unit prices ten, so a comparison with these cells must
    // use the same widths.
    EXPECT_EQ(a[colnf::Quantidade], QStringLiteral("10,0000"));
    EXPECT_EQ(a[colnf::vUnCom], QStringLiteral("5,0000000000"));
    EXPECT_EQ(a[colnf::CST], QStringLiteral("000"));
    EXPECT_EQ(a[colnf::pICMS], QStringLiteral("18,00"));
    EXPECT_EQ(a[colnf::vBC], QStringLiteral("50,00"));
    // The ASSERT guards the indexing below. The two batches, 4 and 6, add up to the row's quantity
    // of 10.
    ASSERT_EQ(a.lotes.size(), 2);
    EXPECT_EQ(a.lotes[0].nLote, QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(a.lotes[0].qLote, 4);
    EXPECT_EQ(a.lotes[0].dFab, QDate(2023, 1, 10));
    EXPECT_EQ(a.lotes[1].dVal, QDate(2024, 2, 10));
    EXPECT_DOUBLE_EQ(a.lotes[1].qLote, 6);

    const ItemNotaImportada& c3 = n.nota.itens[2];
    EXPECT_EQ(c3[colnf::DescricaoFornecedor], QStringLiteral("CERVEJALATA 350ML"));
    EXPECT_EQ(c3[colnf::vDesc], QStringLiteral("2,00"));
    EXPECT_EQ(c3[colnf::uCom], QStringLiteral("CX"));
    EXPECT_EQ(c3[colnf::NCM], QStringLiteral("22030000"));
    // An item without batch data gives an empty list, not an error.
    EXPECT_TRUE(c3.lotes.isEmpty());
}

// Every rastro of an item gives a batch, whatever follows it in prod; a legacy med counts only
// when it names its batch.
TEST(ImportacaoLeitura, TodosOsRastrosDoItem)
{
    // The first med stands between two rastro elements and has no nLote: it must neither end the
    // search nor give a batch. The last med names M1 and counts.
    const QString rastros = QStringLiteral(
        "<rastro><nLote>R1</nLote><qLote>1.5</qLote><dFab>2023-01-01</dFab><dVal>2024-01-01</dVal></rastro>"
        "<med><cProdANVISA>123</cProdANVISA><vPMC>9.90</vPMC></med>"
        "<rastro><nLote>R2</nLote><qLote>2</qLote><dFab>2023-01-02</dFab><dVal>2024-01-02</dVal></rastro>"
        "<rastro><nLote>R3</nLote><qLote>3</qLote><dFab>2023-01-03</dFab><dVal>2024-01-03</dVal></rastro>"
        "<med><nLote>M1</nLote><qLote>4</qLote><dFab>2023-01-04</dFab><dVal>2024-01-04</dVal></med>");
    const NotaXML n = leItem(QStringLiteral("<CRT>3</CRT>"), QStringLiteral("<det><prod>%1</prod></det>").arg(prod(rastros)));
    ASSERT_EQ(n.nota.itens.size(), 1);
    QStringList lotes;
    double soma = 0;
    for (const LoteNotaImportada& l : n.nota.itens[0].lotes) {
        lotes << l.nLote;
        soma += l.qLote;
    }
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("M1")}));
    // 1.5 + 2 + 3 + 4 = 10.5; the fraction shows that batch quantities are not cut to whole
    // numbers.
    EXPECT_DOUBLE_EQ(soma, 10.5);
}

// The simplified regime's credit base and credit summed over the items; a service item from
// ISSQN; quantities and prices; dEmi; the cell values of an item without taxes.
TEST(ImportacaoLeitura, RegimesServicoEValores)
{
    const NotaXML simples = leItem(QStringLiteral("<CRT>1</CRT>"),
                                   QStringLiteral("<det><prod>%1</prod><imposto><ICMS><ICMSSN101><orig>0</orig><CSOSN>101</CSOSN>"
                                                  "<pCredSN>2.5600</pCredSN></ICMSSN101></ICMS></imposto></det>")
                                       .arg(prod(QStringLiteral("<vDesc>10.00</vDesc>"))));
    const ItemNotaImportada& s = simples.nota.itens.at(0);
    // The item carries no vBC of its own, so the base is its value less the discount: 100.00 -
    // 10.00 = 90,00.
    EXPECT_EQ(s[colnf::vBC], QStringLiteral("90,00"));
    EXPECT_EQ(simples.nota.cabecalho.vBC, QStringLiteral("90,00"));
    // The credit is the base times pCredSN: 90,00 x 2.56% = 2,304, rounded to 2,30.
    EXPECT_EQ(simples.nota.cabecalho.vICMS, QStringLiteral("2,30"));
    EXPECT_EQ(s[colnf::Quantidade], QStringLiteral("12,5000"));
    EXPECT_EQ(s[colnf::uCom], QStringLiteral("M3"));
    // The inline document gives the date as dEmi, a plain date without time, and the number as 12,
    // which is padded to nine digits.
    EXPECT_EQ(simples.nota.cabecalho.dtEmissao, QDate(2009, 11, 3));
    EXPECT_EQ(simples.nota.cabecalho.nrNota, QStringLiteral("000000012"));

    const NotaXML servico = leItem(QStringLiteral("<CRT>3</CRT>"),
                                   QStringLiteral("<det><prod>%1</prod><imposto><ICMS/><ISSQN><vBC>100.00</vBC><vAliq>5.00</vAliq>"
                                                  "<vISSQN>5.00</vISSQN></ISSQN></imposto></det>")
                                       .arg(prod(QStringLiteral("<vFrete>3.00</vFrete>"))));
    const ItemNotaImportada& v = servico.nota.itens.at(0);
    EXPECT_TRUE(servico.vServico);
    // A service item replaces the NCM in the file (1) with "00" and ignores its vFrete of 3.00.
    EXPECT_EQ(v[colnf::NCM], QStringLiteral("00"));
    EXPECT_EQ(v[colnf::vFrete], QStringLiteral("0,00"));
    // The ISSQN rate and amount are stored in the ICMS columns, so code reading those columns must
    // consult vServico to know which tax they hold.
    EXPECT_EQ(v[colnf::pICMS], QStringLiteral("5,00"));
    EXPECT_EQ(v[colnf::vICMS], QStringLiteral("5,00"));

    const NotaXML zero = leItem(QStringLiteral("<CRT>3</CRT>"),
                                QStringLiteral("<det><prod><cProd>Z</cProd><xProd>ZERO</xProd><qCom>0</qCom><vUnCom>0.000</vUnCom>"
                                               "</prod><imposto><ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS></imposto></det>"));
    // A zero quantity or price becomes "0,01" in the cell, so a row read from the invoice does not
    // carry a zero there.
    EXPECT_EQ(zero.nota.itens.at(0)[colnf::Quantidade], QStringLiteral("0,01"));
    EXPECT_EQ(zero.nota.itens.at(0)[colnf::vUnCom], QStringLiteral("0,01"));
    // An item whose taxes cannot be read keeps its quantity and unit price, "0,01" for a 0 as well.
    const NotaXML semImposto = leItem(QStringLiteral("<CRT>3</CRT>"),
                                      QStringLiteral("<det><prod><cProd>Z</cProd><xProd>ZERO</xProd><qCom>0</qCom>"
                                                     "<vUnCom>0.000</vUnCom></prod></det>"));
    EXPECT_EQ(semImposto.nota.itens.at(0)[colnf::Quantidade], QStringLiteral("0,01"));
    EXPECT_EQ(semImposto.nota.itens.at(0)[colnf::vUnCom], QStringLiteral("0,01"));
}

// An item whose name is only "|" does not end the invoice's items: every line is read, that one
// under its supplier code.
TEST(ImportacaoLeitura, ItemSemNomeNaoCortaOsSeguintes)
{
    const QString imposto = QStringLiteral("<imposto><ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS></imposto>");
    QString dets;
    // The number of <det> already in the text, plus one, gives each item its code: C1, C2, C3. The
    // code of the nameless item is thus known to be C2.
    for (const char* nome : {"PRIMEIRO", "|", "TERCEIRO"})
        dets += QStringLiteral("<det><prod><cProd>C%1</cProd><xProd>%2</xProd><qCom>1</qCom><vUnCom>1.00</vUnCom></prod>%3</det>")
                    .arg(dets.count(QStringLiteral("<det>")) + 1).arg(QString::fromLatin1(nome), imposto);
    const NotaXML n = leItem(QStringLiteral("<CRT>3</CRT>"), dets);
    // The ASSERT is the main check: reading that stopped at the second item would give one row,
    // and the accesses below would be out of range.
    ASSERT_EQ(n.nota.itens.size(), 3);
    EXPECT_EQ(n.nota.itens.at(0)[colnf::DescricaoFornecedor], QStringLiteral("PRIMEIRO"));
    // The "|" leaves no usable name, so the description falls back to cProd, and description and
    // supplier code are equal for this row.
    EXPECT_EQ(n.nota.itens.at(1)[colnf::DescricaoFornecedor], QStringLiteral("C2"));
    EXPECT_EQ(n.nota.itens.at(1)[colnf::CodFornecedor], QStringLiteral("C2"));
    EXPECT_EQ(n.nota.itens.at(2)[colnf::DescricaoFornecedor], QStringLiteral("TERCEIRO"));
}

// A plain NFe without the distribution wrapper, a non-numeric number and a batch without a
// readable quantity are not distribution files.
TEST(ImportacaoLeitura, ArquivosQueNaoSaoDeDistribuicao)
{
    // The document is well-formed XML, so what is refused is its structure: it has neither nfeProc
    // nor protNFe.
    EXPECT_THROW(leNotaXML(xml::leDocumento("<NFe><infNFe><ide><nNF>1</nNF></ide></infNFe></NFe>"), {}), zv::Erro);
    // The wrapper is complete here, and the number A1 alone causes the refusal.
    EXPECT_THROW(leItem(QStringLiteral("<CRT>3</CRT>"), QStringLiteral("<det><prod>%1</prod></det>").arg(prod({})),
                        QStringLiteral("<nNF>A1</nNF><dEmi>2009-11-03</dEmi>")),
                 zv::Erro);
    // An unreadable batch quantity raises an error instead of counting as 0, which would leave the
    // batches short of the item's quantity without notice.
    EXPECT_THROW(leItem(QStringLiteral("<CRT>3</CRT>"),
                        QStringLiteral("<det><prod>%1</prod></det>")
                            .arg(prod(QStringLiteral("<rastro><nLote>R</nLote><qLote>x</qLote><dFab>2023-01-01</dFab>"
                                                     "<dVal>2024-01-01</dVal></rastro>")))),
                 zv::Erro);
}

// The freight mode of the NF-e on the receipt: 9 is "Sem Frete", the own transports follow their side.
TEST(ImportacaoTransferencia, ModalidadeDeFrete)
{
    // The result is a position in the receipt's list, not the NF-e code: 9 becomes 3, while 3 and
    // 4 become 0 and 1. An empty or unknown code such as 7 falls back to 0.
    const std::pair<const char*, int> casos[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 0}, {"4", 1}, {"9", 3}, {"", 0}, {"7", 0}};
    for (const auto& [mod, indice] : casos)
        EXPECT_EQ(indiceFrete(QString::fromLatin1(mod)), indice) << mod;
}

// The invoice number: short ones padded to 8, 9 kept, the trailing point of a repeated number kept.
TEST(ImportacaoTransferencia, NumeroDaNota)
{
    // Padding stops at eight characters, so 12345 becomes 00012345 and not a nine-digit number;
    // longer texts pass unchanged, including the ten characters of "000012345.".
    const std::pair<const char*, const char*> casos[] = {{"000012345", "000012345"}, {"12345", "00012345"},
                                                         {"000012345.", "000012345."}, {"000004711", "000004711"}};
    for (const auto& [de, para] : casos)
        EXPECT_EQ(numeroNotaEntrada(QString::fromLatin1(de)), QString::fromLatin1(para)) << de;
    // The thousands points are dropped and the decimal comma stays; an empty text becomes "0", so
    // the caller gets a number either way.
    EXPECT_EQ(FormataValor(QStringLiteral("1.234,56")), QStringLiteral("1234,56"));
    EXPECT_EQ(FormataValor(QString()), QStringLiteral("0"));
    // Unlike FormataValor with its "0" for an empty text, this conversion raises an error on text
    // that is not a number.
    EXPECT_THROW(valorEstrito(QStringLiteral("abc"), QStringLiteral("quantidade")), zv::Erro);
    EXPECT_EQ(unidadeDaNota(QStringLiteral("M³")), QStringLiteral("M3"));
    // The ç becomes a capital C, the other letters keep their case, and the seven-letter unit ends
    // up with six characters.
    EXPECT_EQ(unidadeDaNota(QStringLiteral("caixaça")), QStringLiteral("caixaC"));
}

namespace zv::teste {

// Adds nothing to the screen fixture; the derived class just gives these database tests their own
// suite name.
class ImportacaoAuxiliares : public EntradaTelaTeste {};

// The recipient's CNPJ with or without its punctuation; the number of a supplier with one stored
// purchase under it stays; blank company data is completed, filled data is kept.
TEST_F(ImportacaoAuxiliares, DestinatarioNumeroEDadosDaEmpresa)
{
    // The first two checks swap the sides: punctuation may be on either one, so both have to be
    // reduced to digits before comparing.
    EXPECT_TRUE(mesmoDestinatario(QStringLiteral("99.888.777/0001-66"), QStringLiteral("99888777000166")));
    EXPECT_TRUE(mesmoDestinatario(QStringLiteral("99888777000166"), QStringLiteral("99.888.777/0001-66")));
    EXPECT_FALSE(mesmoDestinatario(QStringLiteral("11222333000181"), QStringLiteral("99888777000166")));

    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000004711', 10, 'C')"));
    // The stored purchase has the same number and supplier, yet the number comes back without an
    // added point.
    EXPECT_EQ(adicionarPontoLancamento(db(), QStringLiteral("000004711"), 10), QStringLiteral("000004711"));

    // Each column is a different case: an empty CNPJ, a company name of spaces that must count as
    // blank, and a state registration that is filled and must survive.
    sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, dsInscricaoEstadual) VALUES (10, '', '   ', 'ISENTO')"));
    CompletaRazaoSocial(db(), 10, QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    CompletaInscricaoEstadual(db(), 10, QStringLiteral("123456789012"));
    CompletaCNPJ(db(), 10, QStringLiteral("11222333000181"));
    CompletaCNPJ(db(), 11, QStringLiteral("11222333000181")); // no company row: nothing
    EXPECT_EQ(um(QStringLiteral("SELECT nmRazao FROM P_Juridica WHERE cdPessoa = 10")).toString(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsInscricaoEstadual FROM P_Juridica WHERE cdPessoa = 10")).toString(), QStringLiteral("ISENTO"));
    EXPECT_EQ(um(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = 10")).toString(), QStringLiteral("11222333000181"));
    // Completing updates an existing row and never inserts one, so person 11 still has none
    // afterwards.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = 11")), 0);
}

} // namespace zv::teste
