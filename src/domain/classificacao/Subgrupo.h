/*
 * Holds one subgroup in memory, unchecked. The constructor with code and name leaves cdGrupo at 0,
 * so the parent group must be set separately through setcdGrupo.
 */
#pragma once
#include <QString>

// A product subgroup, below the group cdGrupo.
class TSubgrupo {
public:
    TSubgrupo() = default;
    TSubgrupo(int codigo, const QString& nome) : m_codigo(codigo), m_nome(nome) {}

    int codigo() const { return m_codigo; }
    void setcodigo(int v) { m_codigo = v; }
    const QString& nome() const { return m_nome; }
    void setnome(const QString& v) { m_nome = v; }
    int cdGrupo() const { return m_cdGrupo; }
    void setcdGrupo(int v) { m_cdGrupo = v; }

private:
    int m_codigo = 0;
    QString m_nome;
    int m_cdGrupo = 0;
};
