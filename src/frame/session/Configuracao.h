#pragma once
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QMutex>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSqlDatabase;

// The store's settings: the configuration row, kept in memory and read again when its change stamp
// (nrAlteracao) or this station's writes say it changed. Of the Configuracao
// rows the configuration is the one with the smallest key; the reader, the configuration save and
// the login all go through the rule below, so all of them see and write that same row.

// The decimals of prices and of quantities that a store without the setting (a new database, or a
// row from before it existed: NULL) works with; the configuration screen keeps them within 2..10
// and 2..4.
constexpr int CasasPrecoPadrao = 2;
constexpr int CasasQtdPadrao = 2;

// The named settings: the one place where a setting's name meets its column of the row. Code reads
// a setting by its name (TConfiguracao's accessors below, the login copy of EstadoLogin), never by
// the column.
namespace zv::configuracao::nome {
// Credit rules of the sale and the pre-sale.
inline constexpr const char* DiasAtraso = "dsDiasAtrazo";            // days of delay tolerated
inline constexpr const char* BloqueiaAtraso = "dsBloqAtrazo";        // "S": a customer in arrears is refused
inline constexpr const char* BloqueiaLimite = "dsBloqLimite";        // "S": the credit limit is enforced
inline constexpr const char* BloqueiaChequeDevolvido = "dsChequeDev"; // "S": a returned cheque refuses
inline constexpr const char* TestaFinanceiroPrevenda = "Campo_16";   // "1"/"0": financial check at the pre-sale
inline constexpr const char* UsoCreditoVenda = "campo_27";           // customer credit at the sale: "S", "D", "N"
// Instalments, interest and cheques.
inline constexpr const char* DiasCarencia = "Campo_12";              // grace days for the base date
inline constexpr const char* JurosDia = "nrJurosDia";                // daily interest, percent
inline constexpr const char* CadastraCheques = "Campo_4";            // "S": cheques registered with the launch
inline constexpr const char* OcultaCartaoReceber = "Campo_5";        // "S": card sales kept out of receivables
// The store and its line of business.
inline constexpr const char* RamoAtividade = "Campo_8";              // "O", "A" car parts, "D" veterinary, "H" hospital
inline constexpr const char* FlagEmpresa = "campo_19";               // the installation's identity
inline constexpr const char* Concessionaria = "Campo_21";            // "S": vehicle dealer
inline constexpr const char* Atacadista = "Campo_34";                // "S": wholesaler
inline constexpr const char* PadraoComissao = "Campo_11";            // "0" by group, "1" by manufacturer
// Products and goods receipt.
inline constexpr const char* LiberaEstoqueCadastro = "Campo_10";     // "S": stock quantities editable in the registry
inline constexpr const char* CampoEntradaProdutos = "Campo_14";      // "1" product code, "2" internal reference
// A new database, and a row that holds no value, enter products by their code: the code is what a
// store types on its first day, before any internal reference exists.
inline constexpr const char* CampoEntradaProdutosPadrao = "1";
inline constexpr const char* PesquisaOtimizada = "Campo_41";         // "S": search at the end of typing
inline constexpr const char* QtdLoteCadastro = "Campo_46";           // "S": lot quantities in the product registry
inline constexpr const char* CadastraProdutosXML = "Campo_35";       // "S": products registered from an imported XML
inline constexpr const char* TipoItemConsumo = "campo_55";           // "07" unless consumption stock is kept
inline constexpr const char* EntradaConfereCustoAtacado = "EntradaConfereCustoAtacado"; // "N": not checked
inline constexpr const char* EntradaNotaDePedido = "EntradaNotaDePedido";               // "S": offered
inline constexpr const char* EntradaAceitaLucroNegativo = "EntradaAceitaLucroNegativo"; // "S": accepted
inline constexpr const char* EntradaSemConferirTotalXML = "EntradaSemConferirTotalXML"; // "S": not compared
inline constexpr const char* CofinsPadrao = "dsCofinsPadrao";
// Invoices and prints.
inline constexpr const char* TipoNota = "Campo_15";                  // "0" continuous form, "1" NF-e, "2" manual
inline constexpr const char* ItensPorNota = "Campo_13";              // "2" twenty items, "1" thirty
inline constexpr const char* AmbienteNFe = "Campo_17";               // NF-e environment code
inline constexpr const char* OcultaDescontoDanfe = "Campo_38";       // "1": the discount is spread into the items
inline constexpr const char* CodigoNaNota = "Campo_49";              // "R", "B", "I": the code printed on the invoice
inline constexpr const char* EmiteNFSe = "campo_44";                 // NFS-e issue
inline constexpr const char* BaixaSoEstoqueNota = "Campo_56";        // "S": the invoice only lowers the stock
inline constexpr const char* ComprovanteLaser80 = "CAMPO_24";        // "S": 80-column slip on a laser/USB printer, else text
inline constexpr const char* PerguntaComprovante40 = "campo_26";     // "S": ask before the 40-column slip
inline constexpr const char* OcultaDescontoItemPrevenda = "Campo_51"; // "S": no item discount on the pre-sale print
inline constexpr const char* OrientacaoImagem = "Campo_50";          // "P" landscape, "R" portrait
inline constexpr const char* RelatoriosConsignados = "dsRelConsignados"; // "S": consignment follow-up prints
// Pre-sale.
inline constexpr const char* SelecionaFormaPagamentoPrevenda = "campo_7";
inline constexpr const char* SelecionaCfopPrevenda = "campo_48";
inline constexpr const char* AlteraClientePrevenda = "campo_30";
// Tax books.
inline constexpr const char* GeraSpedFiscal = "campo_52";
inline constexpr const char* GeraSpedPisCofins = "campo_53";
inline constexpr const char* GeraSintegra = "campo_54";
// Commissions.
inline constexpr const char* FiltraComissaoServico = "filtrarComissaoServico"; // 1: the service value counts
// School books.
inline constexpr const char* PrimeiraPrevendaEscolar = "nrPrimeiraPrevendaEscolar"; // first school-book pre-sale
inline constexpr const char* GrupoLivros = "cdGrupoLivros";                         // product group of the books
inline constexpr const char* PedidoLivros = "dsPedidoLivros";                       // "S": purchase orders serve pre-sales
inline constexpr const char* InicioPedidoLivros = "dtInicioPedidoLivros";           // pre-sales issued after it only
inline constexpr const char* UrlTesteInternet1 = "dsUrlTesteInternet1";            // the internet check's addresses, in order
inline constexpr const char* UrlTesteInternet2 = "dsUrlTesteInternet2";
inline constexpr const char* UrlTesteInternet3 = "dsUrlTesteInternet3";
inline constexpr const char* UrlChamados = "dsUrlChamados";                        // the help-desk ticket service
inline constexpr const char* EmailChamados = "dsEmailChamados";
inline constexpr const char* SenhaChamados = "dsSenhaChamados";                    // encrypted (zv::segredos)
inline constexpr const char* CartaCobranca = "memoCartaCobranca";                  // the collection letter's text
} // namespace zv::configuracao::nome

// What a store without the school-book settings (NULL, or not a whole number) works with: every
// pre-sale counts, and the books are product group 19.
constexpr int PrimeiraPrevendaEscolarPadrao = 0;
constexpr int GrupoLivrosPadrao = 19;

// One reading of the configuration row (immutable). Missing columns and a database without the
// row read as null.
class TConfiguracao {
public:
    TConfiguracao() = default;
    explicit TConfiguracao(QSqlRecord linha) : m_linha(std::move(linha)) {}

    // The whole row (every column, as the engine answered it); empty when the table has no row.
    const QSqlRecord& linha() const { return m_linha; }
    bool vazia() const { return m_linha.isEmpty(); }
    // One column (case-insensitive); null when missing.
    QVariant valor(const QString& coluna) const;
    // The listed columns ("a, b, c": fixed names written in code) in that order; empty without a row.
    QSqlRecord colunas(const QString& lista) const;

    // Typed readings, each with one rule for null and unknown values.
    QString texto(const QString& coluna) const;   // null reads ""
    int inteiro(const QString& coluna) const;     // null reads 0
    double real(const QString& coluna) const;     // null reads 0
    zv::Currency moeda(const QString& coluna) const;
    // A number of decimals: null or no whole number reads `padrao`.
    int casas(const QString& coluna, int padrao) const;
    // A flag stored as a Boolean: a number other than 0 (also as text), otherwise the value's truth
    // ("S" and "true" read true, null, "", "0" and "false" false).
    bool ligado(const QString& coluna) const;
    // A check-box column by the configuration screen's rule for it (zv::configuracao::leMarca).
    bool marca(const QString& coluna) const;

    // Named settings, each read by the rule above its column takes (texts: null reads ""; whole
    // numbers: null reads 0; flags of the configuration screen: by its rule).
    int diasAtraso() const { return inteiro(coluna(zv::configuracao::nome::DiasAtraso)); }
    QString bloqueiaAtraso() const { return texto(coluna(zv::configuracao::nome::BloqueiaAtraso)); }
    QString bloqueiaLimite() const { return texto(coluna(zv::configuracao::nome::BloqueiaLimite)); }
    QString bloqueiaChequeDevolvido() const { return texto(coluna(zv::configuracao::nome::BloqueiaChequeDevolvido)); }
    QString testaFinanceiroPrevenda() const { return texto(coluna(zv::configuracao::nome::TestaFinanceiroPrevenda)); }
    QString usoCreditoVenda() const { return texto(coluna(zv::configuracao::nome::UsoCreditoVenda)); }
    int diasCarencia() const { return inteiro(coluna(zv::configuracao::nome::DiasCarencia)); }
    double jurosDia() const { return real(coluna(zv::configuracao::nome::JurosDia)); }
    bool cadastraCheques() const { return marca(coluna(zv::configuracao::nome::CadastraCheques)); }
    QString ocultaCartaoReceber() const { return texto(coluna(zv::configuracao::nome::OcultaCartaoReceber)); }
    QString ramoAtividade() const { return texto(coluna(zv::configuracao::nome::RamoAtividade)); }
    QString flagEmpresa() const { return texto(coluna(zv::configuracao::nome::FlagEmpresa)); }
    QString pesquisaOtimizada() const { return texto(coluna(zv::configuracao::nome::PesquisaOtimizada)); }
    // The goods receipt's checks and exemptions (the stored letter, trimmed, in any case).
    bool entradaConfereCustoAtacado() const { return letra(zv::configuracao::nome::EntradaConfereCustoAtacado) != QLatin1String("N"); }
    bool entradaNotaDePedido() const { return letra(zv::configuracao::nome::EntradaNotaDePedido) == QLatin1String("S"); }
    bool entradaAceitaLucroNegativo() const { return letra(zv::configuracao::nome::EntradaAceitaLucroNegativo) == QLatin1String("S"); }
    bool entradaSemConferirTotalXML() const { return letra(zv::configuracao::nome::EntradaSemConferirTotalXML) == QLatin1String("S"); }
    // The consignment follow-up prints are on for this installation.
    bool relatoriosConsignados() const { return letra(zv::configuracao::nome::RelatoriosConsignados) == QLatin1String("S"); }
    // The 80-column quote reprint goes to a laser or USB printer ("S", as the configuration box
    // writes it when ticked); "N", the unticked box, and no value send it to the text printer.
    bool comprovanteLaser80() const { return letra(zv::configuracao::nome::ComprovanteLaser80) == QLatin1String("S"); }
    QString cofinsPadrao() const { return texto(coluna(zv::configuracao::nome::CofinsPadrao)); }
    bool geraSpedFiscal() const { return marca(coluna(zv::configuracao::nome::GeraSpedFiscal)); }
    bool geraSintegra() const { return marca(coluna(zv::configuracao::nome::GeraSintegra)); }
    bool filtraComissaoServico() const { return inteiro(coluna(zv::configuracao::nome::FiltraComissaoServico)) == 1; }
    // School books: a negative first number reads 0.
    int primeiraPrevendaEscolar() const;
    int grupoLivros() const;
    // Book orders: the purchase orders serve the books of printed pre-sales; pre-sales issued on or
    // before the start date are left out (null: none).
    bool pedidoLivros() const { return letra(zv::configuracao::nome::PedidoLivros) == QLatin1String("S"); }
    QDate inicioPedidoLivros() const { return valor(coluna(zv::configuracao::nome::InicioPedidoLivros)).toDate(); }
    // The internet check's addresses, in order, the empty ones left out.
    QStringList enderecosTesteInternet() const;
    // The help-desk ticket service: its address and the account's e-mail (the password, kept
    // encrypted, is read through zv::segredos::decifra).
    QString urlChamados() const { return texto(coluna(zv::configuracao::nome::UrlChamados)).trimmed(); }
    QString emailChamados() const { return texto(coluna(zv::configuracao::nome::EmailChamados)).trimmed(); }
    // The collection letter's text as stored (null reads "").
    QString cartaCobranca() const { return texto(coluna(zv::configuracao::nome::CartaCobranca)); }

private:
    static QString coluna(const char* nome) { return QString::fromLatin1(nome); }
    QString letra(const char* nome) const { return texto(coluna(nome)).trimmed().toUpper(); }
    QSqlRecord m_linha;
};

// Holds the settings in force. They are read at the login and after the configuration save. Every
// reading asks the row's change stamp (one small statement): another station's write moves it, and
// the row is read again; so does any write of Configuracao noticed on this workstation (and a
// rollback, or a connection to another database).
class TConfiguracaoLoja : public QObject {
    Q_OBJECT
public:
    TConfiguracaoLoja();

    // The settings in force (read first, on the calling thread's connection or on `db`, when the
    // row may have changed since the last reading).
    std::shared_ptr<const TConfiguracao> atual();
    std::shared_ptr<const TConfiguracao> atual(const QSqlDatabase& db);
    // Reads the row now (the login, the end of the configuration save).
    std::shared_ptr<const TConfiguracao> carrega(const QSqlDatabase& db);

Q_SIGNALS:
    // The settings read differ from the previous ones (the configuration save, another writer);
    // told at the first reading outside a transaction, so never for what a rollback undoes.
    void alterada();

private:
    std::shared_ptr<const TConfiguracao> le(const QSqlDatabase& db, bool sempre);

    QMutex m_trava;
    std::shared_ptr<const TConfiguracao> m_atual;
    std::shared_ptr<const TConfiguracao> m_avisada; // what the listeners heard of last
    quint64 m_versao = 0;
    bool m_pendente = false; // read again since the listeners were last told
};

TConfiguracaoLoja& ConfiguracaoLoja();

// The row with the given columns, from the settings in force; an empty record when there is no row.
QSqlRecord LeConfiguracao(const QSqlDatabase& db, const QString& colunas = QStringLiteral("*"));
// One column of the settings in force; a null value when there is no row.
QVariant LeValorConfiguracao(const QSqlDatabase& db, const QString& coluna);

// Writes of the configuration row: the only statements that change Configuracao. Each joins the
// transaction open on `db` (the caller's unit of work), or runs in one of its own; column names
// are fixed names written in code, values are bound.
namespace zv::configuracao {
// Sets the listed columns of the configuration row.
void gravaColunas(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& valores);
inline void gravaColuna(const QSqlDatabase& db, const QString& coluna, const QVariant& valor)
{
    gravaColunas(db, {qMakePair(coluna, valor)});
}

// The key of the configuration row (the smallest); null without a row.
QVariant chaveConfiguracao(const QSqlDatabase& db);
// The stored values of `colunas` of the configuration row of key `chave`, read now (never from the
// settings in force) under the row's lock until the caller's transaction ends; none when that row
// is not there. Inside a Transacao.
std::optional<zv::db::Colunas> leTravada(const QSqlDatabase& db, const QVariant& chave, const QStringList& colunas);
// The save of a copy of the configuration row loaded earlier (zv::db::gravaAlteracoes): only the
// columns the user changed are written, refused when another station changed one of them or the row
// went since the load. Answers the columns written. Inside the caller's transaction.
QStringList gravaAlteracoes(const QSqlDatabase& db, const QVariant& chave, const zv::db::CopiaCarregada& carregada,
                            const zv::db::Colunas& novo, const QString& registro);
} // namespace zv::configuracao
