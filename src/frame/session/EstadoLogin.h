#pragma once
#include "platform/core/Currency.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

class QSqlDatabase;
class QSqlRecord;

// The login state: one instance for the whole run, filled by the login. Besides the user and the
// permission vector it keeps a copy of the store configuration row, cut and converted once, so
// screens need not query Configuracao for these values.
class TEstadoLogin {
public:
    static constexpr int LinhasPermissao = 900;
    using LinhaPermissao = std::array<QString, 7>; // nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar, dsImprimir, dsBaixa

    QString cdUsuario;  // person code of the logged-in user, every digit of it
    QString nmUsuario;  // user name as chosen on the login screen (at most 15 characters)
    std::array<LinhaPermissao, LinhasPermissao> Permissoes{};
    QString LiberaCaixaOperadores = QStringLiteral("N"); // "S": tag 32 with "X" under dsAlterar
    QString TurnoAtual;                                  // the user's cash turn today (1 character)
    int TentativasLogin = 0;                             // attempts since the login screen was shown
    bool PrimeiroLogin = true;                           // false after the first user switch
    QString FlagMatrizFilial;                            // Quillon.ini [MATRIZFILIAL] flag (10)
    QString FlagEtiqueta;                                // Quillon.ini [ETIQUETA] Flag (50)
    QString AutorizadorNFe;                              // NF-e authoriser of the company's state
    QString CodigoMunicipioCurto;                        // first five characters of Codigo_Municipio

    // Configuration copy, one field per copied column.
    bool BloqueiaPrevenda = false;
    bool dsOcultaReferencia = false;
    int dsDiasAtrazo = 0;
    double dsPorcDesconto = 0; // percent
    QString dsBloqEstqNegativo;
    QString dsBloqAtrazo;
    QString dsBloqLimite;
    QString dsChequeDev;
    QString dsImprimePedido;
    zv::Currency nrLimiteCredito;
    double nrJurosDia = 0; // percent per day
    QString dsEscolheProduto;
    QString dsCidade; // the city followed by "," (the place before printed dates)
    QString dsAIDF;
    QString dsMudaPreco;
    QString Codigo_Municipio;
    QString dsUf;
    QString tpEmpresa;
    QString MostraPedido;
    QString DescontoOs;
    double AliqIss = 0;
    int CasasPreco = 2; // NULL in the row reads as CasasPrecoPadrao
    int CasasQtd = 2;   // and CasasQtdPadrao
    double BsCalcIcmsSubst = 0;
    double aliqIcmsSimples = 0;
    QString nmEmpresa;
    QString AltCliente;
    bool cadastraCheques = false;
    QString ramoAtividade;
    QString liberaEstoqueCadastro;
    QString padraoComissao;
    int diasCarencia = 0;
    QString dsCGC;
    QString dsRazaoSocial;
    QString dsNumero;
    QString dsLogradouro;
    QString dsBairro;
    QString dsCEP;
    QString IEMunicipal;
    QString dstelefone;
    QString dsInscricao;
    QString Certificado;
    QString itensPorNota;
    QString ImpNota;
    QString campoEntradaProdutos;
    QString flagEmpresa;
    QString ocultaDescontoDanfe;
    QString tipoNota;
    QString testaFinanceiroPrevenda;
    int ambienteNFe = 0;
    QString concessionaria;
    QString USUARIOPROXY;
    QString SENHAPROXY;
    QString PROXY;
    bool LimitarDescontoFornecedor = false;
    QString dsSenhaEmail;
    QString dsEnviaEmail;
    QString dsEmail;
    QString nrSegundos;
    QString pesquisaOtimizada;
    QString emiteNFSe;
    QString qtdLoteCadastro;
    QString cadastraProdutosXML;
    QString usoCreditoVenda;
    QString ocultaDescontoItemPrevenda;
    QString codigoNaNota;
    QString atacadista;
    QString orientacaoImagem;
    bool UsaVornDelivery = false;
    bool ConferenciaPrevenda = false;
    double AliquotaSimples = 0; // nrOutrosImpostos (two decimals) divided by 100
    QByteArray LogoMarca;       // the company logo, read once
    bool geraSpedFiscal = false;
    bool ControleBancario = false; // true whenever geraSpedFiscal is
    bool geraSpedPisCofins = false;
    bool geraSintegra = false;
    QString tipoItemConsumo;
    bool DescontoCliente = false;
    QString baixaSoEstoqueNota;
    bool informarRemarcacao = false;
    bool habilitaLoteValidade = false;
    bool SyncProdutoNuvem = false;
    QString dsIPMaquinaVirtual;
    QString IpFTP;
    QString DsUsuarioFTP;
    QString DsSenhaFTP; // restored from its scrambled stored form
    QString perguntaComprovante40;

    // The copied configuration values by column name (case-insensitive), as cut and converted in
    // the fields above (money as zv::Currency, which also converts to double).
    QVariant Configuracao(const QString& coluna) const { return m_configuracao.value(coluna.toLower()); }
    void defineConfiguracao(const QString& coluna, const QVariant& valor) { m_configuracao.insert(coluna.toLower(), valor); }
    void limpaConfiguracao() { m_configuracao.clear(); }

    // Fills the configuration copy from a row of Configuracao (missing columns read as empty).
    void copiaConfiguracao(const QSqlRecord& linha);
    // Reads the settings now (ConfiguracaoLoja) and copies them; answers the row (for values beyond the copy).
    QSqlRecord carregaConfiguracao(const QSqlDatabase& db);

    // Empties all 900 rows of the permission vector.
    void limpaPermissoes() { Permissoes = {}; }

    // The user code as an integer (0 when nobody is logged in).
    int codigoUsuario() const { return cdUsuario.toInt(); }

private:
    QHash<QString, QVariant> m_configuracao;
};

TEstadoLogin& EstadoLogin();
