#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// Look-ups of the product screen's record load and of its tax page, without widgets: the screen
// shows what these answer on its pages (the columns the list does not carry: leExtras in
// RegistroProduto).
namespace zv::cadprodutos {

// The supplier's name and the state of its address; none when the supplier is missing.
std::optional<std::pair<QString, QString>> fornecedorComUf(const QSqlDatabase& db, int fornecedor);

// The name of a subgroup (empty when the code is missing).
QString nomeSubGrupo(const QSqlDatabase& db, int subGrupo);

// The NCM row of goods (`ClFiscal` with its CEST): the Mercosul code, the PIS/COFINS rate, the
// PIS and COFINS rates and the PIS situation.
struct NcmMercadoria {
    QString mercosul;
    double taxa = 0;
    double pis = 0;
    double cofins = 0;
    QString cstPis, descricaoPis, cest;
};
std::optional<NcmMercadoria> ncmMercadoria(const QSqlDatabase& db, int ncm);

// The Mercosul code and the PIS + COFINS rate of an NCM of goods; none when the NCM is missing.
std::optional<std::pair<QString, double>> ncmComPisCofins(const QSqlDatabase& db, int ncm);

// The classification of a service activity (`clServico`); none when the activity is missing.
std::optional<QString> classificacaoServico(const QSqlDatabase& db, int atividade);

// The row code of a typed NCM number (`ClFiscal.cdClassificacao`, goods) or municipal service
// code (`clServico.cdClassificacao`, services): the lowest code that holds it; none when no row does.
std::optional<int> codigoDoNcm(const QSqlDatabase& db, const QString& ncm, bool servico);

// The product's FCI control number (empty without one).
QString codigoFci(const QSqlDatabase& db, int produto);

// The moment of the product's last purchase or sale; invalid when it never moved.
QDateTime ultimaMovimentacao(const QSqlDatabase& db, int produto);


// The customer types a product is linked to, in code order.
QList<int> tiposClienteDoProduto(const QSqlDatabase& db, int produto);

// Stores the product's customer-type links in one transaction: `tipos` (none: no link) as the user
// left the list loaded as `carregados`; the links added are inserted, those removed deleted, the
// others kept as stored (another station's too). Throws zv::Erro for a product without a code (a
// new one only shows a proposed code) and zv::db::CopiaVencida naming `registro` for a product no
// longer stored; nothing is written then.
void gravaTiposClienteDoProduto(const QSqlDatabase& db, int produto, const QList<int>& carregados,
                                const std::optional<QList<int>>& tipos, const QString& registro);

} // namespace zv::cadprodutos
