/*
 * Holds one group in memory with no logic of its own: a default-built one has code 0, an empty
 * name and the app flag off, and the setters store what they receive without checking it.
 */
#pragma once
#include <QString>

// A product group; dsAtivoVORNComanda tells whether the order-taking app offers it.
class TGrupo {
public:
    TGrupo() = default;
    TGrupo(int codigo, const QString& nome, bool dsAtivoVORNComanda)
        : m_codigo(codigo), m_nome(nome), m_dsAtivoVORNComanda(dsAtivoVORNComanda) {}

    int codigo() const { return m_codigo; }
    void setcodigo(int v) { m_codigo = v; }
    const QString& nome() const { return m_nome; }
    void setnome(const QString& v) { m_nome = v; }
    bool dsAtivoVORNComanda() const { return m_dsAtivoVORNComanda; }
    void setdsAtivoVORNComanda(bool v) { m_dsAtivoVORNComanda = v; }

private:
    int m_codigo = 0;
    QString m_nome;
    bool m_dsAtivoVORNComanda = false;
};
