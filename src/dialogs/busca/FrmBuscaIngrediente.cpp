#include "dialogs/busca/FrmBuscaIngrediente.h"

#include "domain/classificacao/NegIngrediente.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QHeaderView>

#include <QSqlQueryModel>
#include <QTableView>

QPointer<TFormBuscaIngrediente> FormBuscaIngrediente;

namespace {

// Position of the group code in the statement: read, never shown.
constexpr int ColunaGrupo = 2;

TFormBusca::Opcoes opcoesIngrediente()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar Ingrediente");
    o.modos = {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Ingrediente")};
    o.modoInicial = TFormBuscaIngrediente::Ingrediente;
    o.modosCodigo = {TFormBuscaIngrediente::Codigo};
    o.tamanhoTexto = 35;
    return o;
}

} // namespace

TFormBuscaIngrediente::TFormBuscaIngrediente(QWidget* AOwner, std::optional<TIngrediente>& Ingrediente)
    : TFormBusca(AOwner, opcoesIngrediente())
    , m_ingrediente(Ingrediente)
{
    setObjectName(QStringLiteral("FormBuscaIngrediente"));
    m_ingrediente.reset();
    // Every search resets the list's columns: the group code is hidden again each time.
    connect(AdoQryConsulta, &QSqlQueryModel::modelReset, this, [this] {
        DBGrid1->setColumnHidden(ColunaGrupo, true);
        DBGrid1->horizontalHeader()->resizeSection(1, 300);
    });
}

void TFormBuscaIngrediente::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int /*situacao*/)
{
    QString sql = QStringLiteral("SELECT I.cdIngrediente, I.dsIngrediente, I.cdCodigo, G.nmNome FROM Ingrediente I "
                                 "INNER JOIN GrupoIngrediente G ON I.cdCodigo = G.cdCodigo WHERE 1=1 ");
    bool codigoValido = false;
    // The code is an integer column: a number past its range names nothing, on both engines.
    const int codigo = texto.toInt(&codigoValido);
    // The description holds the typed text anywhere, case and accents ignored; a "%" the user
    // types is a wildcard of his pattern, as in every search dialog.
    const auto descricao = zv::db::filtroTexto(QStringLiteral("I.dsIngrediente"), QStringLiteral("dsIngrediente"),
                                               QLatin1Char('%') + texto + QLatin1Char('%'), zv::db::Busca::Padrao);
    if (!texto.isEmpty() && modo == Codigo)
        // A code too long for a number (or pasted letters) matches nothing.
        sql += codigoValido ? QStringLiteral("AND I.cdIngrediente = :cdIngrediente ") : QStringLiteral("AND 1=0 ");
    else if (!texto.isEmpty() && modo == Ingrediente)
        sql += QStringLiteral("AND ") + descricao.sql + QLatin1Char(' ');
    sql += QStringLiteral("ORDER BY zv_ordem(I.dsIngrediente), I.cdIngrediente");
    consulta.prepara(sql);
    if (!texto.isEmpty() && modo == Codigo && codigoValido)
        consulta.param(QStringLiteral("cdIngrediente"), codigo);
    else if (!texto.isEmpty() && modo == Ingrediente)
        descricao.vincula(consulta);
}

bool TFormBuscaIngrediente::podeEscolher(int codigo)
{
    // An ingredient deleted since it was listed comes back without a code: the clerk is told, and
    // the list shows what is stored.
    TIngrediente i = TNegIngrediente::GetIngrediente(codigo);
    if (i.cdIngrediente() != 0) {
        m_lido = i;
        return true;
    }
    return recusaExcluido(codigo, QStringLiteral("O ingrediente %1 - %2 não está mais cadastrado"));
}

void TFormBuscaIngrediente::Escolhe(int codigo)
{
    if (m_lido && m_lido->cdIngrediente() == codigo)
        m_ingrediente = m_lido;
    else
        m_ingrediente.reset();
    m_lido.reset();
}

QStringList TFormBuscaIngrediente::titulos() const
{
    return {QStringLiteral("Código"), QStringLiteral("Ingrediente"), QStringLiteral("Grupo"), QStringLiteral("Grupo")};
}

#include "moc_FrmBuscaIngrediente.cpp"
