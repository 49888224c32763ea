/*
 * Fills the process-wide login state from the configuration row, so other code can read settings
 * as typed fields. A load forces a new reading through ConfiguracaoLoja, and copiaConfiguracao
 * then converts the columns one by one. Most values go both into a field and, under a name, to
 * defineConfiguracao, so a new setting normally needs both. Some fields derive from ones copied
 * earlier, which makes the order of the calls matter.
 */
#include "frame/session/EstadoLogin.h"
#include "frame/util/Cifra.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "frame/util/ServicoNFe.h"
#include "frame/session/SegredosConfiguracao.h" // the stored passwords are encrypted

#include <QSqlRecord>
#include <mutex>

// The single instance is built at the first call, and the language guarantees one construction
// even when threads arrive together.
TEstadoLogin& EstadoLogin()
{
    static TEstadoLogin estado;
    return estado;
}

// Works from the record alone, without a database access. With an empty record the texts become
// "", the numbers 0 and the decimals their defaults, so nothing from an earlier copy lingers in
// them.
void TEstadoLogin::copiaConfiguracao(const QSqlRecord& r)
{
    namespace n = zv::configuracao::nome;
    // Money values also read as double through the generic accessor.
    static std::once_flag conversor;
    // Qt refuses a second converter for the same pair of types, and this method runs at every
    // load, hence the once flag.
    std::call_once(conversor, [] { QMetaType::registerConverter<zv::Currency, double>(&zv::Currency::paraDouble); });

    // The lookup ignores case, so "campo_7" and "Campo_7" find the same column. A missing column
    // gives a null value, which the helpers below treat like a stored NULL.
    auto le = [&r](const char* coluna) {
        const int i = r.indexOf(QLatin1String(coluna));
        return i < 0 ? QVariant() : r.value(i);
    };
    // A NULL reads as empty on both engines (PostgreSQL answers a NULL number as a typed null,
    // whose text would be "0").
    auto texto = [&](const char* coluna, QString& campo, int maximo = -1) {
        const QVariant v = le(coluna);
        campo = v.isNull() ? QString() : v.toString();
        // A negative maximum means no cut. The cut comes before publishing, so field and published
        // value agree; spaces are not trimmed, so " S" cut to 1 leaves a space.
        if (maximo >= 0)
            campo = campo.left(maximo);
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    auto booleano = [&](const char* coluna, bool& campo) {
        campo = zv::configuracao::leMarca(QLatin1String(coluna), le(coluna));
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    // Reads exactly as booleano does: leMarca receives the column name, so the choice of helper
    // does not change the result.
    auto flagS = [&](const char* coluna, bool& campo) {
        campo = zv::configuracao::leMarca(QLatin1String(coluna), le(coluna));
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    // NULL, a missing column and text that is not a number all give 0.
    auto inteiro = [&](const char* coluna, int& campo) {
        campo = le(coluna).toInt();
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    // A number of decimals not set (NULL, or a column the row lacks) is the usual one.
    auto casas = [&](const char* coluna, int& campo, int padrao) {
        // Borrows the rule of TConfiguracao::casas, so both readers agree: NULL gives the default,
        // while a stored 0 stays 0.
        campo = TConfiguracao(r).casas(QLatin1String(coluna), padrao);
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    auto numero = [&](const char* coluna, double& campo) {
        campo = le(coluna).toDouble();
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    auto duasCasas = [&](const char* coluna, double& campo) {
        campo = zv::arredondaFormatado(le(coluna).toDouble(), 2);
        defineConfiguracao(QLatin1String(coluna), campo);
    };
    auto dinheiro = [&](const char* coluna, zv::Currency& campo) {
        campo = zv::Currency::deVariant(le(coluna));
        defineConfiguracao(QLatin1String(coluna), QVariant::fromValue(campo));
    };

    booleano("BloqueiaPrevenda", BloqueiaPrevenda);
    flagS("dsOcultaReferencia", dsOcultaReferencia);
    inteiro("dsDiasAtrazo", dsDiasAtrazo);
    numero("dsPorcDesconto", dsPorcDesconto);
    texto("dsBloqEstqNegativo", dsBloqEstqNegativo, 1);
    texto("dsBloqAtrazo", dsBloqAtrazo, 1);
    texto("dsBloqLimite", dsBloqLimite, 1);
    texto("dsChequeDev", dsChequeDev, 1);
    texto("dsImprimePedido", dsImprimePedido, 1);
    dinheiro("nrLimiteCredito", nrLimiteCredito);
    numero("nrJurosDia", nrJurosDia);
    texto("dsEscolheProduto", dsEscolheProduto, 1);
    // The comma is added before the cut: "Recife" becomes "Recife,", a name of 30 or more
    // characters loses the comma, and NULL gives just ",".
    dsCidade = (le("dsCidade").toString() + QLatin1Char(',')).left(30);
    defineConfiguracao(QStringLiteral("dsCidade"), dsCidade);
    texto("dsAIDF", dsAIDF, 9);
    texto("dsMudaPreco", dsMudaPreco, 1);
    texto("Codigo_Municipio", Codigo_Municipio);
    // Must follow the reading of Codigo_Municipio: "3550308" gives "35503". This short form is not
    // published.
    CodigoMunicipioCurto = Codigo_Municipio.left(5);
    texto("dsUf", dsUf, 2);
    texto("tpEmpresa", tpEmpresa, 1);
    texto("MostraPedido", MostraPedido, 1);
    texto("DescontoOs", DescontoOs, 1);
    duasCasas("AliqIss", AliqIss);
    casas("CasasPreco", CasasPreco, CasasPrecoPadrao);
    casas("CasasQtd", CasasQtd, CasasQtdPadrao);
    duasCasas("BsCalcIcmsSubst", BsCalcIcmsSubst);
    numero("aliqIcmsSimples", aliqIcmsSimples);
    texto("nmEmpresa", nmEmpresa, 40);
    texto("AltCliente", AltCliente, 1);
    flagS(n::CadastraCheques, cadastraCheques);
    texto(n::RamoAtividade, ramoAtividade, 1);
    texto(n::LiberaEstoqueCadastro, liberaEstoqueCadastro, 1);
    texto(n::PadraoComissao, padraoComissao, 1);
    inteiro(n::DiasCarencia, diasCarencia);
    texto("dsCGC", dsCGC, 20);
    texto("dsRazaoSocial", dsRazaoSocial, 60);
    texto("dsNumero", dsNumero, 15);
    texto("dsLogradouro", dsLogradouro, 100);
    texto("dsBairro", dsBairro, 100);
    texto("dsCEP", dsCEP, 10);
    texto("IEMunicipal", IEMunicipal, 10);
    texto("dstelefone", dstelefone, 20);
    texto("dsInscricao", dsInscricao, 20);
    texto("Certificado", Certificado, 255);
    texto(n::ItensPorNota, itensPorNota, 1);
    texto("ImpNota", ImpNota, 1);
    texto(n::CampoEntradaProdutos, campoEntradaProdutos, 1);
    // Tested after the cut to one character, so a stored " 2" also counts as blank and becomes
    // "1". The value is published again because texto has already published the blank one.
    if (campoEntradaProdutos.trimmed().isEmpty()) {
        campoEntradaProdutos = QString::fromLatin1(n::CampoEntradaProdutosPadrao);
        defineConfiguracao(QLatin1String(n::CampoEntradaProdutos), campoEntradaProdutos);
    }
    texto(n::FlagEmpresa, flagEmpresa, 50);
    texto(n::OcultaDescontoDanfe, ocultaDescontoDanfe, 1);
    texto(n::TipoNota, tipoNota, 1);
    texto(n::TestaFinanceiroPrevenda, testaFinanceiroPrevenda, 1);
    inteiro(n::AmbienteNFe, ambienteNFe);
    texto(n::Concessionaria, concessionaria);
    texto("USUARIOPROXY", USUARIOPROXY);
    SENHAPROXY = zv::segredos::decifra(le("SENHAPROXY").toString(), QStringLiteral("SenhaProxy"));
    defineConfiguracao(QStringLiteral("SENHAPROXY"), SENHAPROXY);
    texto("PROXY", PROXY);
    booleano("LimitarDescontoFornecedor", LimitarDescontoFornecedor);
    // The cut to 50 applies to the decrypted text; cutting the stored form first would damage what
    // decifra has to read.
    dsSenhaEmail = zv::segredos::decifra(le("dsSenhaEmail").toString(), QStringLiteral("dsSenhaEmail")).left(50);
    defineConfiguracao(QStringLiteral("dsSenhaEmail"), dsSenhaEmail);
    texto("dsEnviaEmail", dsEnviaEmail, 100);
    texto("dsEmail", dsEmail);
    texto("nrSegundos", nrSegundos, 2);
    texto(n::PesquisaOtimizada, pesquisaOtimizada, 1);
    texto(n::EmiteNFSe, emiteNFSe);
    texto(n::QtdLoteCadastro, qtdLoteCadastro, 1);
    // Takes the first two characters of the municipality code, "29" for "2927408", so
    // Codigo_Municipio must already be filled.
    AutorizadorNFe = RetornaWS(Codigo_Municipio.left(2));
    if (AutorizadorNFe == QLatin1String("BA"))
        AutorizadorNFe = QStringLiteral("BA3");
    texto(n::CadastraProdutosXML, cadastraProdutosXML, 1);
    texto(n::UsoCreditoVenda, usoCreditoVenda, 1);
    texto(n::OcultaDescontoItemPrevenda, ocultaDescontoItemPrevenda, 1);
    texto(n::CodigoNaNota, codigoNaNota, 1);
    texto(n::Atacadista, atacadista, 1);
    texto(n::OrientacaoImagem, orientacaoImagem, 1);
    booleano("UsaVornDelivery", UsaVornDelivery);
    booleano("ConferenciaPrevenda", ConferenciaPrevenda);
    // The system's cast to two decimals rounds half away from zero; the rate is kept as a fraction.
    AliquotaSimples = zv::arredondaFormatado(le("nrOutrosImpostos").toDouble(), 2) / 100.0;
    // Published as the fraction, not the stored percentage: 4.567 is rounded to 4.57 and kept as
    // 0.0457.
    defineConfiguracao(QStringLiteral("AliquotaSimples"), AliquotaSimples);
    LogoMarca = le("LogoMarca").toByteArray();
    defineConfiguracao(QStringLiteral("LogoMarca"), LogoMarca);
    flagS(n::GeraSpedFiscal, geraSpedFiscal);
    // With geraSpedFiscal on, ControleBancario is true whatever its column holds; the column
    // counts only when the flag is off. The flag must therefore be read first, and the row itself
    // is not changed.
    if (geraSpedFiscal) {
        ControleBancario = true;
        defineConfiguracao(QStringLiteral("ControleBancario"), true);
    } else {
        booleano("ControleBancario", ControleBancario);
    }
    flagS(n::GeraSpedPisCofins, geraSpedPisCofins);
    flagS(n::GeraSintegra, geraSintegra);
    // Left uncut because a value such as "07" needs both characters.
    texto(n::TipoItemConsumo, tipoItemConsumo);
    booleano("DescontoCliente", DescontoCliente);
    texto(n::BaixaSoEstoqueNota, baixaSoEstoqueNota, 1);
    booleano("informarRemarcacao", informarRemarcacao);
    booleano("habilitaLoteValidade", habilitaLoteValidade);
    booleano("SyncProdutoNuvem", SyncProdutoNuvem);
    texto("dsIPMaquinaVirtual", dsIPMaquinaVirtual);
    texto("IpFTP", IpFTP);
    texto("DsUsuarioFTP", DsUsuarioFTP);
    DsSenhaFTP = zv::segredos::decifra(le("DsSenhaFTP").toString(), QStringLiteral("dsSenhaFTP"));
    defineConfiguracao(QStringLiteral("DsSenhaFTP"), DsSenhaFTP);
    texto(n::PerguntaComprovante40, perguntaComprovante40, 1);
}

// If the reading throws, the copy does not run and the fields keep their earlier values. A
// listener connected directly to alterada runs inside carrega, before the copy, and so still finds
// the old fields here.
QSqlRecord TEstadoLogin::carregaConfiguracao(const QSqlDatabase& db)
{
    // Kept by value: linha() returns a reference into a shared object whose temporary pointer ends
    // with this statement.
    const QSqlRecord linha = ConfiguracaoLoja().carrega(db)->linha();
    copiaConfiguracao(linha);
    return linha;
}
