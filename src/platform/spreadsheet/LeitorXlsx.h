#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <unordered_map>

namespace zv::planilha {

// Reads the cell values of one worksheet of an .xlsx workbook (shared strings, inline strings,
// numbers, booleans, dates by their number format, cached results of formulas). Rows and columns
// count from 1. Any failure to read the file throws zv::Erro with a message for the user.
class LeitorXlsx {
public:
    // Reads the worksheet at position `planilha` (0 = the first sheet of the workbook).
    explicit LeitorXlsx(const QString& arquivo, int planilha = 0);

    // Names of the workbook's sheets, in order.
    const QStringList& planilhas() const { return m_planilhas; }

    // The last row and column holding a value (0 and 0 for an empty sheet).
    int ultimaLinha() const { return m_ultimaLinha; }
    int ultimaColuna() const { return m_ultimaColuna; }

    // The value of a cell: QString, double, bool, QDate or QDateTime; a null QVariant when empty.
    // Error cells ("#N/D" …) answer their error text.
    QVariant valor(int linha, int coluna) const;
    // The value as text (see textoValor).
    QString texto(int linha, int coluna) const;
    // The formula of a cell with its leading "=" ("=SUM(C2:C3)"); empty when it holds none.
    QString formula(int linha, int coluna) const;

private:
    static qint64 chave(int linha, int coluna) { return (qint64(linha) << 16) | qint64(coluna); }

    QStringList m_planilhas;
    std::unordered_map<qint64, QVariant> m_celulas;
    std::unordered_map<qint64, QString> m_formulas;
    int m_ultimaLinha = 0;
    int m_ultimaColuna = 0;

    friend class LeituraXlsx;
};

} // namespace zv::planilha
