/*
 * Seeds a database with the store, its bank accounts and one payer, and builds the objects that
 * slip tests hand to the engine. SetUp() writes the rows through conta(); banco() later reads an
 * account back as a TBanco, which boleto() combines with pagador() into a slip. The values are
 * repeated between the rows and the builders, so a change to an account number, the payer's code
 * or the interest and fine rates has to be made in both. SetUp() also replaces the engine's
 * display hooks with ones that record calls in this object, and TearDown() puts them back.
 */
#pragma once
#include "TesteModulo.h"
#include "domain/boleto/NEGBanco.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "slips/motor/ContaCorrenteCobreBemX.h"
#include "slips/motor/NEGBoleto.h"

#include <QDate>
#include <QFile>
#include <QString>

// The slip-engine tests: a fresh database (both engines) with the data module, the store's
// identity, one account per bank served (001, 047, 104, 237, 341, counters at 0) and a payer;
// the preview and the folder display replaced.
class MotorBoletoTeste : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        // The UPDATE below has no WHERE and changes nothing in an empty table, so a row must exist
        // first; an existing one is kept and overwritten.
        if (um(QStringLiteral("SELECT COUNT(*) FROM Configuracao")).toInt() == 0)
            sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
        sql(QStringLiteral("UPDATE Configuracao SET dsRazaoSocial = 'LOJA MODELO LTDA', dsCGC = '12345678000190', "
                           "dsLogradouro = 'RUA A', dsNumero = '10', dsBairro = 'CENTRO', dsCEP = '49000000', "
                           "dsCidade = 'ARACAJU', dsUF = 'SE', dsEmail = 'contato@lojamodelo.com.br'"));
        // bank, agency, account, portfolio, assignor code, slip type, edi7
        conta(341, QStringLiteral("ITAU"), QStringLiteral("0057"), QStringLiteral("123457"), QStringLiteral("109"), {}, {}, {});
        conta(237, QStringLiteral("BRADESCO"), QStringLiteral("12345"), QStringLiteral("0012345"), QStringLiteral("09"),
              QStringLiteral("4567890"), {}, {});
        conta(1, QStringLiteral("BANCO DO BRASIL"), QStringLiteral("12345"), QStringLiteral("000123456"), QStringLiteral("17"),
              QStringLiteral("1234567"), {}, {});
        conta(47, QStringLiteral("BANESE"), QStringLiteral("0021"), QStringLiteral("12345675"), QStringLiteral("1"),
              QStringLiteral("123456"), {}, QStringLiteral("ABC1234"));
        conta(104, QStringLiteral("CAIXA"), QStringLiteral("1234"), QStringLiteral("123456"), QStringLiteral("RG"),
              QStringLiteral("123456"), QStringLiteral("I"), {});
        // Code 10 is the one pagador() carries, which ties slips built in memory to this stored
        // person.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (10, 'MARIA DA SILVA', 'C', 'S')"));
        // The hooks are reached through the class, not an instance, and these lambdas hold `this`.
        // They count the call instead of opening a window, so a test can check that a preview was
        // asked for.
        zv::boletos::TNEGBoleto::ganchos().visualiza = [this](zv::rel::Relatorio&) {
            ++visualizacoes;
            return true;
        };
        zv::boletos::TNEGBoleto::ganchos().abrePasta = [this](const QString& p) { pastasAbertas << p; };
    }
    void TearDown() override
    {
        // Restored before the fixture goes away, otherwise the hooks would keep pointing at a
        // destroyed object and the next test to reach them would use it.
        zv::boletos::TNEGBoleto::restauraGanchos();
        TesteModulo::TearDown();
    }

    void sql(const QString& texto, zv::db::Parametros valores = {}) { zv::db::executa(db(), texto, valores); }
    QVariant um(const QString& texto, zv::db::Parametros valores = {}) { return zv::db::escalar(db(), texto, valores); }

    // The agency goes into both AgenciaCedente and cdAgencia, and the slip counter and remittance
    // sequence start at 0. The six text arguments after the name's bank code share one type, so a
    // swapped pair still compiles: keep the order name, agency, account, portfolio, assignor code,
    // slip type, edi7.
    void conta(int banco, const QString& nome, const QString& agencia, const QString& contaCorrente, const QString& carteira,
               const QString& codigo, const QString& tipo, const QString& edi7)
    {
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, "
                           "AgenciaCedente, Especie, cdAgencia, cdMoeda, NossoNumero, cdCodigoBanco, sequencialRemessa, tpBoleto, "
                           "vlJuros, vlMulta, dsModalidade, semRegistro, diasBaixa, Edi7, GeraRemessa) VALUES (:b, :n, "
                           "'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', 'N', :c, 'LOJA MODELO LTDA', 'NÃO RECEBER APÓS 30 DIAS', "
                           ":cc, :ag, 'DM', :ag, '9', 0, :cod, 0, :tipo, 0.33, 2, '019', 1, 30, :edi, 1)"),
            {{"b", banco}, {"n", nome}, {"c", carteira}, {"cc", contaCorrente}, {"ag", agencia}, {"cod", codigo},
             {"tipo", tipo}, {"edi", edi7}});
    }
    // Accounts of Banco do Nordeste (operation 21), Santander (transmission code, PSK 1234567),
    // Sicredi (cooperative 0710, posto 65, code 00129) and Sicoob (prefix 4327 with its digit 3,
    // client code 229385, modality 01), each with current account 123456 (digit 6).
    void contasDosQuatroBancos()
    {
        conta(4, QStringLiteral("BANCO DO NORDESTE"), QStringLiteral("0016"), QStringLiteral("123456"), QStringLiteral("21"), {}, {}, {});
        conta(33, QStringLiteral("SANTANDER"), QStringLiteral("3456"), QStringLiteral("123456"), QStringLiteral("101"),
              QStringLiteral("1234567"), {}, {});
        conta(748, QStringLiteral("SICREDI"), QStringLiteral("071065"), QStringLiteral("123456"), QStringLiteral("1"),
              QStringLiteral("00129"), {}, {});
        conta(756, QStringLiteral("SICOOB"), QStringLiteral("4327"), QStringLiteral("123456"), QStringLiteral("1"),
              QStringLiteral("229385"), {}, {});
        // conta() has just stored 3456 in both agency columns. Only AgenciaCedente is replaced, by
        // 3456, four zeros and 1234567, while cdAgencia keeps the plain agency. These updates must
        // follow the inserts, since they match on cdBanco.
        sql(QStringLiteral("UPDATE Banco SET AgenciaCedente = '345600001234567' WHERE cdBanco = 33"));
        // Replaces the '019' that conta() gives every account.
        sql(QStringLiteral("UPDATE Banco SET dsModalidade = '01' WHERE cdBanco IN (4, 33, 748, 756)"));
        sql(QStringLiteral("UPDATE Banco SET dsDigitoAgencia = '3' WHERE cdBanco = 756"));
    }
    // Must agree with the accounts inserted by SetUp() and contasDosQuatroBancos(), because
    // banco() looks the row up by this number. The default covers 104 and the four additional
    // banks, which share 123456.
    static QString contaCorrenteDe(int banco)
    {
        switch (banco) {
        case 341: return QStringLiteral("123457");
        case 237: return QStringLiteral("0012345");
        case 1: return QStringLiteral("000123456");
        case 47: return QStringLiteral("12345675");
        default: return QStringLiteral("123456");
        }
    }
    TBanco banco(int codigo)
    {
        // The code is padded with zeros to three digits, so 1 is looked up as "001" and 47 as
        // "047". The accounts of 4, 33, 748 and 756 exist only after contasDosQuatroBancos().
        return TNEGBanco::getBanco(db(), QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')), contaCorrenteDe(codigo));
    }

    static TCliente pagador()
    {
        // The address lives only in this object; SetUp() stores no address row for person 10.
        TCliente c;
        c.setcodigo(10);
        c.setnome(QStringLiteral("MARIA DA SILVA"));
        c.setCPF_CNPJ(QStringLiteral("123.456.789-09"));
        c.setisPessoaFisica(true);
        TEndereco e;
        e.setnmLogradouro(QStringLiteral("RUA DAS FLORES"));
        e.setnrNumero(QStringLiteral("15"));
        e.setdsBairro(QStringLiteral("CENTRO"));
        e.setdsCidade(QStringLiteral("ARACAJU"));
        e.setdsUF(QStringLiteral("SE"));
        e.setdsCep(QStringLiteral("49000-000"));
        c.setendereco(e);
        return c;
    }

    // A slip of the account for the payer (the fixture's unless given): document 16/03/2026, due
    // `vencimento`.
    static TBoleto boleto(const TBanco& conta, const char* valor, const QString& documento, const QDate& vencimento,
                          const TCliente& sacado = pagador())
    {
        // Both dates are taken at midnight. The text before the first hyphen is passed separately
        // from the full document, so "1001-1" gives "1001" as well. The rates 0,33 and 2 repeat
        // vlJuros and vlMulta of conta().
        const QDateTime doc(QDate(2026, 3, 16), QTime(0, 0));
        const QDateTime venc(vencimento, QTime(0, 0));
        return TBoleto(conta, sacado, venc, doc, doc, venc.addDays(1), venc, venc, venc, documento,
                       zv::Currency::deTexto(QString::fromUtf8(valor)), {}, zv::Currency::deTexto(QStringLiteral("0,33")), {},
                       zv::Currency::deTexto(QStringLiteral("2")), {}, documento.section(QLatin1Char('-'), 0, 0), false, false,
                       0, documento, false);
    }

    // A document as the second slip screen fills it.
    static void preenche(zv::boletos::TContaCorrenteCobreBemX::TDocumentoCobranca& d, const QString& numero, const QString& valor)
    {
        // Only the slip number and the value vary. The document number appears again in the
        // instruction text below, so the two have to change together. Dates and amounts are texts
        // in the day/month/year and decimal comma form, while the two percentages are numbers.
        d.NumeroDocumento = QStringLiteral("1001-1");
        d.TipoDocumentoCobranca = QStringLiteral("DM");
        d.NomeSacado = QStringLiteral("MARIA DA SILVA");
        d.CPFSacado = QStringLiteral("12345678909");
        d.EnderecoSacado = QStringLiteral("RUA DAS FLORES, 15");
        d.BairroSacado = QStringLiteral("CENTRO");
        d.CidadeSacado = QStringLiteral("ARACAJU");
        d.EstadoSacado = QStringLiteral("SE");
        d.CepSacado = QStringLiteral("49000-000");
        d.ValorDocumento = valor;
        d.ValorDesconto = QStringLiteral("0,00");
        d.NossoNumero = numero;
        d.DataDocumento = QStringLiteral("16/03/2026");
        d.DataVencimento = QStringLiteral("10/04/2026");
        d.DataProcessamento = QStringLiteral("16/03/2026");
        d.PercentualJurosDiaAtraso = 0.33;
        d.PercentualMultaAtraso = 2;
        d.PadroesBoleto.InstrucoesCaixa = QStringLiteral("NÃO RECEBER APÓS 30 DIAS<br>Ref. Documento(s): 1001-1");
    }

    static QByteArray le(const QString& caminho)
    {
        // A file that cannot be opened gives an empty array, the same as an empty file, so a test
        // that needs the file to exist has to check for content.
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Both are filled by the hooks set in SetUp(). Google Test builds a new fixture object for
    // each test, so they start at zero and empty every time.
    int visualizacoes = 0;
    QStringList pastasAbertas;
};
