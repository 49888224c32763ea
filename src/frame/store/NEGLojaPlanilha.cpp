// Export of an open query to a spreadsheet file that opens for the user.
#include "frame/store/NEGLoja.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Erro.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/text/CpfCnpj.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>
#include <algorithm>
#include <sqlite3.h>


namespace {

// Indefinido: a computed SQLite column whose first row is empty; its first value decides.
enum class TipoColuna { Decimal, Real, Inteiro, Data, Momento, Texto, Indefinido };

void abreNoDesktop(const QString& arquivo)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)))
        throw zv::Erro(QStringLiteral("Não foi possível abrir a planilha \"%1\".").arg(arquivo));
}

std::function<void(const QString&)>& abridor()
{
    static std::function<void(const QString&)> f = &abreNoDesktop;
    return f;
}

// The declared type of a column as SQLite knows it (empty for expressions).
QString tipoDeclaradoSQLite(const QSqlQuery& q, int coluna)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return {};
    auto* stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    const char* tipo = stmt ? sqlite3_column_decltype(stmt, coluna) : nullptr;
    return tipo ? QString::fromLatin1(tipo).toUpper() : QString();
}

TipoColuna tipoDoValor(QMetaType tipo, int idDoMotor);

// How a column is written: NUMERIC/DECIMAL columns as money ("0,00"), floating-point ones with three
// decimals, integers as integers, the rest as text. PostgreSQL names numeric by its type id (1700);
// SQLite by the declared type, or by the value for computed columns.
TipoColuna tipoDe(const QSqlQuery& q, const QSqlField& campo, int coluna)
{
    const QString declarado = tipoDeclaradoSQLite(q, coluna);
    if (!declarado.isEmpty()) {
        if (declarado.startsWith(QLatin1String("NUMERIC")) || declarado.startsWith(QLatin1String("DECIMAL")))
            return TipoColuna::Decimal;
        if (declarado.contains(QLatin1String("INT")))
            return TipoColuna::Inteiro;
        if (declarado.contains(QLatin1String("REAL")) || declarado.contains(QLatin1String("DOUB"))
            || declarado.contains(QLatin1String("FLOA")))
            return TipoColuna::Real;
        if (declarado == QLatin1String("DATE"))
            return TipoColuna::Data;
        if (declarado.startsWith(QLatin1String("TIMESTAMP")) || declarado == QLatin1String("DATETIME"))
            return TipoColuna::Momento;
        return TipoColuna::Texto;
    }
    // SQLite types a computed column by its first row's value: an empty one tells nothing yet.
    if (q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite && !campo.metaType().isValid())
        return TipoColuna::Indefinido;
    return tipoDoValor(campo.metaType(), campo.typeID());
}

// How a value of this type is written (the engine's type id tells PostgreSQL's numeric apart).
TipoColuna tipoDoValor(QMetaType tipo, int idDoMotor)
{
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoColuna::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return idDoMotor == 1700 ? TipoColuna::Decimal : TipoColuna::Real;
    case QMetaType::QDate:
        return TipoColuna::Data;
    case QMetaType::QDateTime:
        return TipoColuna::Momento;
    default:
        return TipoColuna::Texto;
    }
}

// A field's text as the program shows it; dates and moments as "dd/mm/yyyy" ("hh:mm:ss" after a
// moment's date when it has a time), whether the engine hands them over typed or as ISO text.
QString textoCampo(const QVariant& v, TipoColuna tipo)
{
    if (v.isNull())
        return {};
    if (tipo != TipoColuna::Data && tipo != TipoColuna::Momento)
        return v.toString();
    QDateTime m = v.toDateTime();
    if (!m.isValid())
        m = QDateTime::fromString(v.toString().trimmed().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!m.isValid()) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (!d.isValid())
            return v.toString();
        m = QDateTime(d, QTime(0, 0));
    }
    if (tipo == TipoColuna::Data || m.time() == QTime(0, 0))
        return m.date().toString(QStringLiteral("dd/MM/yyyy"));
    return m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\.
QString nomePlanilha(const QString& titulo)
{
    QString n = titulo;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        n.replace(c, QLatin1Char('_'));
    n = n.trimmed().left(31);
    return n.isEmpty() ? QStringLiteral("Planilha1") : n;
}

class Largura {
public:
    void mede(int coluna, const QString& texto)
    {
        if (coluna >= int(m_larguras.size()))
            m_larguras.resize(coluna + 1, 0);
        m_larguras[coluna] = std::max(m_larguras[coluna], int(texto.size()));
    }
    void aplica(zv::planilha::EscritorXlsx& e) const
    {
        for (int c = 1; c < int(m_larguras.size()); ++c)
            if (m_larguras[c] > 0)
                e.larguraColuna(c, std::min(m_larguras[c], 80) + 2);
    }

private:
    std::vector<int> m_larguras;
};

} // namespace

void TNEGLoja::ExportarQueryParaArquivo(QSqlQuery& Qry, const QString& arquivo, bool exibirNomeDosCampos,
                                        const QString& tituloDaPlanilhaGerada, bool exibirCabecalhoDadosDaEmpresa,
                                        const QString& filtros)
{
    zv::planilha::EscritorXlsx e(arquivo, true); // rows stream to disk: any number of records
    e.novaPlanilha(nomePlanilha(tituloDaPlanilhaGerada));
    Largura largura;
    int linha = 1;
    const auto texto = [&](int l, int c, const QString& t, bool medir = true) {
        e.escreve(l, c, t, QStringLiteral("@"));
        if (medir)
            largura.mede(c, t);
    };
    if (exibirCabecalhoDadosDaEmpresa) {
        // The header lines are wider than the columns: they do not set the widths.
        texto(linha++, 1, getNomeEmpresaConfiguracao(), false);
        texto(linha, 1, QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(getCongiguracaoCNPJ()), false);
        texto(linha++, 2, QStringLiteral("I.E: ") + getConfiguracaoIE(), false);
        const TDadosEndereco endereco = getConfiguracaoEndereco();
        texto(linha++, 1, QStringLiteral("Endereço: ") + endereco.nmLogradouro + QLatin1Char(',') + endereco.nrNumero, false);
        texto(linha++, 1, QStringLiteral("Filtros: ") + filtros, false);
    }
    const QSqlRecord registro = Qry.record();
    if (exibirNomeDosCampos) {
        for (int c = 0; c < registro.count(); ++c)
            texto(linha, c + 1, registro.fieldName(c));
        ++linha;
    }
    if (Qry.isActive() && Qry.first()) {
        std::vector<TipoColuna> tipos;
        for (int c = 0; c < registro.count(); ++c)
            tipos.push_back(tipoDe(Qry, registro.field(c), c));
        // A real column (a quantity, a price, a rate) shows the configured quantity decimals at least,
        // and every decimal a quantity or a price has: 1,5 reads 1,50 and 1,125 reads 1,125 at two.
        const int minimo = zv::casas::quantidade();
        const int casasReal = std::max(zv::casas::QtdMaxima, zv::casas::preco());
        const QString formatoReal = QStringLiteral("0.") + QString(minimo, QLatin1Char('0')) + QString(casasReal - minimo, QLatin1Char('#'));
        do {
            for (int c = 0; c < registro.count(); ++c) {
                const QVariant v = Qry.value(c);
                const bool nulo = v.isNull();
                if (tipos[c] == TipoColuna::Indefinido && !nulo)
                    tipos[c] = tipoDoValor(v.metaType(), 0);
                switch (tipos[c]) {
                case TipoColuna::Indefinido: // empty so far
                    break;
                case TipoColuna::Decimal:
                    e.escreve(linha, c + 1, nulo ? QVariant() : QVariant(v.toDouble()), QStringLiteral("0.00"));
                    largura.mede(c + 1, QString::number(v.toDouble(), 'f', 2));
                    break;
                case TipoColuna::Real:
                    e.escreve(linha, c + 1, nulo ? QVariant() : QVariant(v.toDouble()), formatoReal);
                    largura.mede(c + 1, QString::number(v.toDouble(), 'f', casasReal));
                    break;
                case TipoColuna::Inteiro:
                    e.escreve(linha, c + 1, nulo ? QVariant() : QVariant(v.toLongLong()), QStringLiteral("0"));
                    largura.mede(c + 1, QString::number(v.toLongLong()));
                    break;
                case TipoColuna::Data:
                case TipoColuna::Momento:
                case TipoColuna::Texto:
                    texto(linha, c + 1, textoCampo(v, tipos[c]));
                    break;
                }
            }
            ++linha;
        } while (Qry.next());
    }
    largura.aplica(e);
    e.fecha();
}

void TNEGLoja::ExportarQueryParaExcel(QSqlQuery& Qry, bool exibirNomeDosCampos, const QString& tituloDaPlanilhaGerada,
                                      bool exibirCabecalhoDadosDaEmpresa, const QString& filtros)
{
    QString base = nomePlanilha(tituloDaPlanilhaGerada);
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString arquivo = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("%1_%2.xlsx")
                                              .arg(base, QDateTime::currentDateTime().toString(
                                                             QStringLiteral("yyyyMMdd_HHmmsszzz"))));
    ExportarQueryParaArquivo(Qry, arquivo, exibirNomeDosCampos, tituloDaPlanilhaGerada, exibirCabecalhoDadosDaEmpresa,
                             filtros);
    abridor()(arquivo);
}

void TNEGLoja::ExportarQueryParaExcel(zv::db::Consulta& Qry, bool exibirNomeDosCampos,
                                      const QString& tituloDaPlanilhaGerada, bool exibirCabecalhoDadosDaEmpresa,
                                      const QString& filtros)
{
    ExportarQueryParaExcel(Qry.query(), exibirNomeDosCampos, tituloDaPlanilhaGerada, exibirCabecalhoDadosDaEmpresa,
                           filtros);
}

void TNEGLoja::defineAbridorPlanilha(std::function<void(const QString&)> f)
{
    abridor() = f ? std::move(f) : std::function<void(const QString&)>(&abreNoDesktop);
}

void TNEGLoja::AbrirPlanilha(const QString& arquivo) { abridor()(arquivo); }
