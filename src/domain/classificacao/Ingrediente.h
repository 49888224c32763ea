/*
 * Couples an ingredient's own code and text with the code of its group; both codes start at 0, and
 * the setters accept what they are given unchecked.
 */
#pragma once
#include <QString>

// An ingredient; cdCodigo is its ingredient group (GrupoIngrediente.cdCodigo).
class TIngrediente {
public:
    int cdIngrediente() const { return m_cdIngrediente; }
    void setcdIngrediente(int v) { m_cdIngrediente = v; }
    int cdCodigo() const { return m_cdCodigo; }
    void setcdCodigo(int v) { m_cdCodigo = v; }
    const QString& dsIngrediente() const { return m_dsIngrediente; }
    void setdsIngrediente(const QString& v) { m_dsIngrediente = v; }

private:
    QString m_dsIngrediente;
    int m_cdIngrediente = 0;
    int m_cdCodigo = 0;
};
